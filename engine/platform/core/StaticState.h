#pragma once
#include <cstdint>
#include <functional>

namespace tw {

// The registry of game-wide state (static events, scene instances, static values). Each piece
// registers how to reset itself; the scene resets it when it is torn down, so a fresh scene
// starts from nothing and a reload leaves no lapsed listener behind.
//
// Game code does not call this directly: hold the state in a StaticEvent (Event.h), a
// SceneInstance or a StaticValue (SceneInstance.h, StaticValue.h), which register themselves.
// How long a piece of game-wide state lives: until the scene is torn down for a load (nearly all
// of it), or for the whole run, until the scene itself goes (a setting the run reads once).
enum class StaticLifetime { Scene, Run };

class StaticState {
 public:
  using Id = uint64_t;
  // Adds a reset; the id takes it out again (for state that does not live for the whole process).
  static Id Register(std::function<void()> reset, StaticLifetime lifetime = StaticLifetime::Scene);
  static void Unregister(Id id);
  // The run is over: everything goes back.
  static void ResetAll();
  // A scene load: what lives for the run stays.
  static void ResetSceneState();
};

}  // namespace tw
