#pragma once
#include "platform/core/Component.h"

namespace tw {

// "average_fps": the frames per second of real time since the previous report, rounded (halves
// to the even neighbour), reported when the application is paused and when it quits. A report
// with no time since the previous one (a pause straight before a quit) is skipped.
class FpsMetricCounter : public Component {
 public:
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The rounded rate, or -1 when no time has passed.
  static int AverageOf(int frames, double seconds);

 private:
  void Report();
  int _frameCounter = 0;
  double _timeAccumulator = 0;
};

}  // namespace tw
