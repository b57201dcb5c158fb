#include "platform/core/StaticState.h"

#include <vector>

namespace tw {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticState::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticState::ResetAll() {
  for (auto& r : Resets()) r();
}

}  // namespace tw
