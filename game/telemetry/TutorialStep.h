#pragma once
#include <string_view>

namespace tw {

// A step of the tutorial's story, reported as the analytics event "step" ("step_num", "step_name")
// once per installation: the preference key "TutorialStep_<name>" remembers each step name, and is
// set even when no analytics dispatcher is there to hear it. The one call every step site makes.
struct TutorialStep {
  static void Send(std::string_view stepNum, std::string_view stepName);
};

}  // namespace tw
