#pragma once
#include "platform/core/Component.h"

namespace tw {

// "mins_in_game": whole minutes of real play time, summed over all runs. The seconds of an
// unfinished minute are not carried into the next run.
class TotalPlaytimeMetricHandler : public Component {
 public:
  void Awake() override;
  void Update() override;

  float Seconds() const { return _seconds; }

 private:
  float _seconds = 0;
};

}  // namespace tw
