#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace tw {

class GameObject;
class Transform;
class Scene;
class Collider;
class StateHash;

namespace detail {
// The engine's side of a SceneInstance (SceneInstance.h): the moments of a component's life at
// which it takes or gives up its class's Instance slot. Found once, when the component wakes.
class SceneInstanceHook {
 public:
  virtual void OnInstanceAwake() = 0;    // just before Awake
  virtual void OnInstanceStart() = 0;    // just before Start
  virtual void OnInstanceDestroy() = 0;  // just before OnDestroy

 protected:
  ~SceneInstanceHook() = default;
};
}  // namespace detail

// A piece of behaviour or data owned by a GameObject. Override the lifecycle calls you need;
// their order is documented in Lifecycle.h.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awoken and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool Started() const { return started_; }
  // Awake has run: the component is part of a live object.
  bool Awoken() const { return awoken_; }

  // Timed sequences run on this component: stopped when its object is deactivated or destroyed.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(const SequenceHandle& handle);
  void StopAllSequences();
  // Calls `action` after `delay` seconds of game time, unless this component's sequences stop first.
  SequenceHandle Invoke(std::function<void()> action, float delay);

  // Which of the frequent calls a component's class overrides, read off its type when it is added,
  // so the engine calls only those (the others are empty anyway).
  enum Call : uint8_t {
    kTickFixed = 1,  // FixedUpdate
    kTickUpdate = 2,
    kTickLate = 4,
    kTriggerEnter = 8,
    kTriggerStay = 16,
    kTriggerExit = 32,
  };
  bool Overrides(uint8_t calls) const { return (phases_ & calls) != 0; }

  // Lifecycle calls.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

  // Adds the state this component keeps beyond its object's transform (timers, modes, velocities)
  // to a run's fingerprint, so a determinism check covers it. Values only: no addresses.
  virtual void HashState(StateHash&) const {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  uint64_t tickKey_ = 0;  // creation order: the object's, then the component's on it
  uint8_t phases_ = 0;    // the Call bits of what the class overrides
  detail::SceneInstanceHook* instanceHook_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
};

}  // namespace tw
