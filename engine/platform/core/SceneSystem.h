#pragma once

namespace tw {

class Scene;

// A scene-wide engine service with its own step (physics, navigation). Systems are created on
// first use through Scene::System<T>() and run in creation order at their phase.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After every component's FixedUpdate, inside each physics step.
  virtual void FixedStep(float /*dt*/) {}
  // After the per-frame calls and their sequences, before LateUpdate.
  virtual void PostUpdate(float /*dt*/) {}
  // The scene is about to drop its non-persistent objects (a scene load or teardown).
  virtual void OnSceneCleared() {}
};

}  // namespace tw
