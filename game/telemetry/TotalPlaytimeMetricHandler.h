#pragma once
#include "platform/core/Component.h"

namespace tw {

// "mins_in_game": whole minutes of real play time, summed over all runs. The seconds of an
// unfinished minute are not carried into the next run.
class TotalPlaytimeMetricHandler : public Component {
 public:
  void Awake() override;
  void Update() override;

  double Seconds() const { return _seconds; }

 private:
  // A double: a float's steps grow with the total, so frame times added to thousands of minutes
  // are rounded away (near 8,700 minutes a 60 fps frame adds nothing).
  double _seconds = 0;
};

}  // namespace tw
