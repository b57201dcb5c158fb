#pragma once
#include "platform/core/Event.h"

namespace tw::app {

// What the buildings did during a run, for the headless summary: sites built, zones open, the
// money their income coins brought in, and the safety score. Call Watch() after every frame; it
// (re)subscribes after a scene load dropped its listener.
class BuildingsSummary {
 public:
  void Watch();

  int SitesBuilt() const { return sitesBuilt_; }
  int SitesTotal() const { return sitesTotal_; }
  int ZonesOpen() const { return zonesOpen_; }
  // The zones the map has, open or not.
  int ZonesTotal() const { return zonesTotal_; }
  int IncomeCollected() const { return incomeCollected_; }
  int SafetyScore() const { return safetyScore_; }
  int SafetyLevel() const { return safetyLevel_; }

 private:
  Subscription moneyAdded_;
  int sitesBuilt_ = 0;
  int sitesTotal_ = 0;
  int zonesOpen_ = 0;
  int zonesTotal_ = 0;
  int incomeCollected_ = 0;
  int safetyScore_ = 0;
  int safetyLevel_ = 0;
};

}  // namespace tw::app
