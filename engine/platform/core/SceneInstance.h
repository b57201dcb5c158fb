#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticValue.h"

namespace tw {

// Which component of a class holds its Instance slot when the scene has several.
enum class InstancePolicy {
  FirstWins,        // the first one created (at its Awake) keeps it; later ones leave it alone
  LatestWins,       // each one created (at its Awake) takes it over
  LatestStarted,    // each one takes it over at its first frame (just before its Start)
  FoundOnFirstUse,  // not registered: Instance() finds the scene's first live one when empty
};

namespace detail {
// The scene of the running engine, or null when none runs.
Scene* CurrentSceneOrNull();
}  // namespace detail

// The one way a scene-wide manager exposes `static T* Instance()`. Derive from it beside
// Component; the engine does the rest:
//
//   class NPCManager : public Component, public SceneInstance<NPCManager, InstancePolicy::LatestWins> {
//     ...
//   };
//   if (NPCManager* npcs = NPCManager::Instance()) ...
//
// The slot is taken at the moment the policy names, given up just before the holder's OnDestroy
// (a destroyed holder never comes back, even when an older one is still alive), and emptied when
// the scene is torn down. It is a Ref, so it can never dangle. No code in the class itself.
template <class T, InstancePolicy P>
class SceneInstance : public detail::SceneInstanceHook {
 public:
  // The scene's instance, or null.
  static T* Instance() {
    T* current = Slot()->Get();
    if constexpr (P == InstancePolicy::FoundOnFirstUse) {
      if (!current) {
        if (Scene* scene = detail::CurrentSceneOrNull()) {
          current = scene->template FindObjectOfType<T>();
          Slot() = current;
        }
      }
    }
    return current;
  }

 protected:
  SceneInstance() = default;
  ~SceneInstance() = default;

  // For a holder that outlives a scene load (DontDestroyOnLoad): the teardown empties every slot,
  // so it takes its own back (call it from OnEnable, which a surviving object gets after the reset).
  // Leaves a slot that another holder has taken alone.
  void ReclaimInstance() {
    if (!Slot()->Get()) Slot() = Self();
  }

 private:
  static StaticValue<Ref<T>>& Slot() {
    static StaticValue<Ref<T>> slot;
    return slot;
  }
  T* Self() { return static_cast<T*>(this); }

  void OnInstanceAwake() final {
    if constexpr (P == InstancePolicy::FirstWins) {
      if (!Slot()->Get()) Slot() = Self();
    } else if constexpr (P == InstancePolicy::LatestWins) {
      Slot() = Self();
    }
  }
  void OnInstanceStart() final {
    if constexpr (P == InstancePolicy::LatestStarted) Slot() = Self();
  }
  void OnInstanceDestroy() final {
    if (Slot()->Get() == Self()) Slot() = nullptr;
  }
};

}  // namespace tw
