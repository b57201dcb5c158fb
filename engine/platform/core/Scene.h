#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Sequence.h"
#include "platform/math/Quat.h"

namespace tw {

// The live world: it owns every object, runs their lifecycle calls, their sequences and the
// scene systems. One Scene lives for the whole run; loading a scene replaces its contents.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new empty object (active), optionally under a parent. Inside a template build or a
  // scene assembly its components wake up when the assembly ends.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject& Instantiate(const ObjectTemplate& objectTemplate, Vec3 position = {}, Quat rotation = {},
                          GameObject* parent = nullptr);
  // Runs `build` as one assembly: nothing it creates wakes up before it returns.
  template <class F>
  void Assemble(F&& build) {
    BeginAssembly();
    build();
    EndAssembly();
  }

  // Deferred to the end of the frame, with the object's children.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Keeps the object (a root) through scene loads.
  void DontDestroyOnLoad(GameObject& object);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyRequested_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyRequested_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      o->GetComponents(out);
    }
  }
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  SequenceRunner& Sequences() { return sequences_; }

  template <class T>
  T& System() {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return *t;
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Frame phases, called by Engine::Frame in the documented order (Lifecycle.h).
  void RunPendingStarts();
  void RunFixedUpdate(float dt);
  void RunUpdate(float dt);
  void RunLateUpdate();
  void FlushDestroyed();
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Drops every object that is not persistent, at once, then resets the game-wide state (all but
  // what lives for the whole run).
  void Clear();
  bool Assembling() const { return assemblyDepth_ > 0; }

 private:
  friend class GameObject;
  friend class Component;
  void BeginAssembly() { ++assemblyDepth_; }
  void EndAssembly();
  void QueueStart(Component& c) { pendingStarts_.push_back(&c); }
  // The per-phase tick lists: every component whose class overrides the phase's call while it is
  // enabled on an active object (from just before its OnEnable to just before its OnDisable), in
  // creation order (Lifecycle.h). A frame walks only those that can be called.
  void List(Component& c);
  void Unlist(Component& c);
  template <class F>
  void Tick(int phase, F&& call);
  void DestroyNow(GameObject& object);
  void MarkDestroyed(GameObject& object);
  template <class F>
  void ForEachLiveComponent(F&& f);

  // Declared before the objects, so that they outlive every object that unlists itself.
  struct TickEntry {
    uint64_t key;
    Component* component;  // null once gone, until the list is compacted
  };
  static constexpr int kTickPhases = 3;  // FixedUpdate, Update, LateUpdate
  std::vector<TickEntry> ticks_[kTickPhases];
  std::vector<TickEntry> ticksAdded_[kTickPhases];  // added while their list was being walked
  bool ticksHoles_[kTickPhases] = {};
  int tickingPhase_ = -1;
  size_t tickingIndex_ = 0;  // where the walk of tickingPhase_ has come
  uint64_t objectsCreated_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startsBuffer_;
  std::vector<GameObject*> pendingWake_;
  std::vector<Ref<Component>> destroyedComponents_;
  std::vector<GameObject*> doomed_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  SequenceRunner sequences_;
  int assemblyDepth_ = 0;
  bool anyDestroyRequested_ = false;
};

// Free helpers that read like the engine calls the game uses.
inline void Destroy(GameObject& object) { object.scene().Destroy(object); }
inline void Destroy(Component& component) { component.scene().Destroy(component); }

}  // namespace tw
