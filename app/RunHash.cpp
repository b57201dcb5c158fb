/*
 * Folds a running engine's state into one 64-bit number, so two runs can be compared frame by
 * frame. Engine-wide values go in first, then each object of the scene, and each component adds
 * its own state through HashState.
 */
#include "app/RunHash.h"

#include <typeinfo>

#include "core/MoneyGlobalController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace tw::app {

uint64_t HashRun(Engine& engine) {
  StateHash hash;
  Time& time = engine.time();
  hash.Add(time.FrameCount()).Add(time.TimeSinceStart()).Add(time.FixedTime()).Add(time.TimeScale());
  engine.random().HashState(hash);
  hash.Add(engine.scenes().ActiveSceneIndex());
  hash.Add(MoneyGlobalController::CurrentMoney());
  // What the game reads of its host: the pointer and the screen size.
  Input::Get().HashState(hash);
  hash.Add(Screen::Get().Width()).Add(Screen::Get().Height());
  Scene& scene = engine.scene();
  // The counts go in as well as the contents, so an object more or less changes the input of the
  // hash by itself.
  hash.Add(scene.Objects().size()).Add(scene.Sequences().RunningCount());
  for (const auto& object : scene.Objects()) {
    hash.Add(object->Name()).Add(object->ActiveSelf()).Add(object->Layer()).Add(object->DestroyRequested());
    const Transform& t = object->transform();
    hash.Add(t.Position()).Add(t.Rotation()).Add(t.LocalScale());
    hash.Add(object->Components().size());
    for (const auto& component : object->Components()) {
      const Component& c = *component;
      // The type name's text depends on the compiler, so compare values from the same build.
      hash.Add(std::string_view(typeid(c).name())).Add(c.Enabled());
      c.HashState(hash);
    }
  }
  return hash.Value();
}

}  // namespace tw::app
