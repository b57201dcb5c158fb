#include "platform/core/StaticState.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tw {
namespace {
struct Entry {
  StaticState::Id id;
  std::function<void()> reset;
  StaticLifetime lifetime;
};
struct Registry {
  std::vector<Entry> entries;
  StaticState::Id nextId = 1;
};
// A function-local static, so state registered during static initialisation of any file finds
// the registry constructed.
Registry& Resets() {
  static Registry registry;
  return registry;
}
}  // namespace

StaticState::Id StaticState::Register(std::function<void()> reset, StaticLifetime lifetime) {
  Registry& r = Resets();
  const Id id = r.nextId++;
  r.entries.push_back({id, std::move(reset), lifetime});
  return id;
}

void StaticState::Unregister(Id id) {
  std::erase_if(Resets().entries, [id](const Entry& e) { return e.id == id; });
}

namespace {
void Reset(bool runOver) {
  // By index: a reset may register more state (a static value's first use, say).
  auto& entries = Resets().entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!runOver && entries[i].lifetime == StaticLifetime::Run) continue;
    auto reset = entries[i].reset;
    reset();
  }
}
}  // namespace

void StaticState::ResetAll() { Reset(true); }

void StaticState::ResetSceneState() { Reset(false); }

}  // namespace tw
