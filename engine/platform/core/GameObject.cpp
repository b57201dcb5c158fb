/*
 * Turns changes of an object's active state into Awake, OnEnable and OnDisable calls on its
 * components and those below it. SetActive refreshes the cached hierarchy flags first and walks
 * the branch second, so handlers already see the new state. Attach and the activating walk both go
 * through Activate, which also lists the component for ticking and queues its Start.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace tw {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // The scene's tick lists hold raw pointers, so each entry is emptied before its component is
  // freed.
  for (auto& c : components_) scene_->Unlist(*c);
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Children derive their state from this one, so an unchanged value ends the descent.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto* child : transform_.Children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  const bool now = ActiveInHierarchy();
  if (!awakened_ || was == now) return;
  if (now) {
    HierarchyActivated();
  } else {
    HierarchyDeactivated();
  }
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t phases) {
  c->owner_ = this;
  c->phases_ = phases;
  // Orders ticks by object, then by component: the second component of object 3 gets (3 << 24) | 1
  // = 50331649.
  c->tickKey_ = (creationOrder_ << 24) | (componentsAdded_++ & 0xFFFFFFu);
  Component& ref = *c;
  components_.push_back(std::move(c));
  ForgetLookups();
  if (awakened_ && ActiveInHierarchy()) Activate(ref);
}

void GameObject::Activate(Component& c) {
  if (c.destroyRequested_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.instanceHook_ = dynamic_cast<detail::SceneInstanceHook*>(&c);
    if (c.instanceHook_) c.instanceHook_->OnInstanceAwake();
    c.Awake();
  }
  // Tested afresh because Awake may have deactivated the object or requested destruction.
  if (c.enabled_ && !c.onEnableCalled_ && ActiveInHierarchy() && !c.destroyRequested_) {
    c.onEnableCalled_ = true;
    scene_->List(c);
    c.OnEnable();
    if (!c.started_) scene_->QueueStart(c);
  }
}

void GameObject::HierarchyActivated() {
  // Indexed because a handler may add components and reallocate the vector.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!ActiveInHierarchy()) return;  // a component switched us off again
    Activate(*components_[i]);
  }
  for (size_t i = 0; i < transform_.Children().size(); ++i) {
    GameObject& child = transform_.Children()[i]->gameObject();
    if (child.activeSelf_ && child.awakened_) child.HierarchyActivated();
  }
}

void GameObject::HierarchyDeactivated() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.onEnableCalled_) {
      // Cleared before OnDisable, so a nested deactivation cannot call it twice.
      c.onEnableCalled_ = false;
      scene_->Unlist(c);
      c.OnDisable();
    }
    scene_->Sequences().StopAllOf(&c);
  }
  for (size_t i = 0; i < transform_.Children().size(); ++i) {
    GameObject& child = transform_.Children()[i]->gameObject();
    if (child.activeSelf_ && child.awakened_) child.HierarchyDeactivated();
  }
}

}  // namespace tw
