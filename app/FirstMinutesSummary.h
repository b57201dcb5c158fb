#pragma once

namespace tw::app {

class BuildingsSummary;

// The first minutes after the tutorial, where a new player is won or lost: the safety score at
// the tutorial's end and five minutes later, the swimmers lying drowned then (in the water, on the
// chain or ashore), and the sites built in between (paid in full: one under timed construction
// counts, as it does for the fence). Call Watch() after every frame, after the
// buildings' and the tutorial's summaries; the figures are -1 until the five minutes are over.
class FirstMinutesSummary {
 public:
  static constexpr double kSeconds = 300;

  // `tutorialSeconds` as the tutorial summary tells it (0 when over before the run, -1 while not over).
  void Watch(double now, double tutorialSeconds, const BuildingsSummary& buildings);
  // Sites paid in full on the beach now: built, or under timed construction.
  static int SitesPaid();

  int SafetyAtStart() const { return safetyAtStart_; }
  int SafetyAtEnd() const { return safetyAtEnd_; }
  int DrownedAtEnd() const { return drownedAtEnd_; }
  int SitesBuilt() const { return sitesBuilt_; }

 private:
  double startedAt_ = -1;
  int sitesAtStart_ = 0;
  int safetyAtStart_ = -1;
  int safetyAtEnd_ = -1;
  int drownedAtEnd_ = -1;
  int sitesBuilt_ = -1;
};

}  // namespace tw::app
