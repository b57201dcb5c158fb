#pragma once
#include <cstdint>
#include <functional>

namespace tw {

// The registry of game-wide state (static events, scene instances, static values). Each piece
// registers how to reset itself; the scene calls ResetAll when it is torn down, so a fresh scene
// starts from nothing and a reload leaves no lapsed listener behind.
//
// Game code does not call this directly: hold the state in a StaticEvent (Event.h), a
// SceneInstance or a StaticValue (SceneInstance.h, StaticValue.h), which register themselves.
class StaticState {
 public:
  using Id = uint64_t;
  // Adds a reset; the id takes it out again (for state that does not live for the whole process).
  static Id Register(std::function<void()> reset);
  static void Unregister(Id id);
  static void ResetAll();
};

}  // namespace tw
