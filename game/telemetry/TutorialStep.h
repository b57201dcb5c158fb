#pragma once
#include <string_view>

namespace tw {

// A step of the tutorial's story, reported once per installation (the preference store remembers
// each step name), even when no analytics dispatcher is there to hear it.
struct TutorialStep {
  static void Send(std::string_view stepNum, std::string_view stepName);
};

}  // namespace tw
