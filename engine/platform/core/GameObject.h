#pragma once
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace tw {

class Scene;

// A scene object: a name, a tag, a physics layer, an activation flag, a Transform and the
// components it owns. Created and destroyed through its Scene.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool ActiveSelf() const { return activeSelf_; }
  // Kept up to date when this object or an ancestor is switched or re-parented.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c), PhasesOf<T>());
    return ref;
  }

  // Found by type once: the answer (a component or none) is kept for the type until this object
  // gains or loses a component, so a lookup in the frame costs a few pointer compares, not a walk
  // of casts over every component.
  template <class T>
  T* GetComponent() const {
    const void* key = &kLookupKey<T>;
    for (const Lookup& l : lookups_)
      if (l.key == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) {
        found = t;
        break;
      }
    }
    Lookup& slot = lookups_[nextLookup_++ % kLookups];
    slot.key = key;
    slot.found = const_cast<void*>(static_cast<const void*>(found));
    return found;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
  }
  // This object first, then its children depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_.Children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents(out);
    for (auto* child : transform_.Children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool DestroyRequested() const { return destroyRequested_; }
  bool Persistent() const { return persistent_; }
  // Counts up with each object the scene makes: earlier objects have smaller numbers.
  uint64_t CreationOrder() const { return creationOrder_; }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c, uint8_t phases);
  // A component came or went (or is on its way out): the kept lookups may be wrong now.
  void ForgetLookups() const { lookups_ = {}; }
  // The frequent calls a component class overrides, read off its type, so the engine makes only
  // those. (An override must be public for this to see it.)
  template <class T>
  static constexpr uint8_t PhasesOf() {
    using Plain = void (Component::*)();
    uint8_t phases = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) phases |= Component::kTickFixed;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) phases |= Component::kTickUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) phases |= Component::kTickLate;
    using Contact = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Contact>) phases |= Component::kTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Contact>) phases |= Component::kTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Contact>) phases |= Component::kTriggerExit;
    return phases;
  }
  // Recomputes the cached hierarchy state here and below (after SetActive or a new parent).
  void RefreshActiveInHierarchy();
  void Activate(Component& c);
  void HierarchyActivated();
  void HierarchyDeactivated();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool awakened_ = false;  // false while a template or scene is still being assembled
  bool destroyRequested_ = false;
  bool destroyHandled_ = false;  // its OnDisable/OnDestroy have run; freed at the end of the flush
  bool persistent_ = false;
  uint64_t creationOrder_ = 0;
  uint32_t componentsAdded_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // The last few GetComponent answers, by type (a per-type key's address).
  struct Lookup {
    const void* key = nullptr;
    void* found = nullptr;
  };
  template <class T>
  static inline const char kLookupKey = 0;
  static constexpr int kLookups = 6;
  mutable std::array<Lookup, kLookups> lookups_{};
  mutable uint8_t nextLookup_ = 0;
};

}  // namespace tw
