#pragma once

namespace tw::app {

// How far a run got in the tutorial, for the headless summary: the stages completed (0 to 5) and
// the game time at which the fifth was done during this run. Call Watch() after every frame.
class TutorialSummary {
 public:
  void Watch(double now);

  int Stages() const { return stages_; }
  // Game seconds from the start of the run to the tutorial's end; 0 when it was over before the
  // run began, -1 while it is not over.
  double Seconds() const { return seconds_; }

 private:
  bool seen_ = false;
  int stages_ = 0;
  double seconds_ = -1;
};

}  // namespace tw::app
