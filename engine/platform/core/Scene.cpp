#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/StaticState.h"
#include "platform/diagnostics/Log.h"

namespace tw {

Scene::Scene() {
  objects_.reserve(1024);
  pendingStarts_.reserve(256);
  startsBuffer_.reserve(256);
  for (auto& list : ticks_) list.reserve(1024);
  for (auto& list : ticksAdded_) list.reserve(64);
  doomed_.reserve(256);
}

Scene::~Scene() {
  // Everything goes, persistent objects too; then the game-wide state.
  // Handlers may create objects while everything goes; those go too.
  for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
    for (auto& o : objects_) MarkDestroyed(*o);
    FlushDestroyed();
  }
  sequences_.StopAll();
  systems_.clear();
  StaticState::ResetAll();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // Must be set before any component is attached, as Attach builds the tick key from it.
  o.creationOrder_ = ++objectsCreated_;
  if (parent) o.transform().SetParent(&parent->transform(), false);
  if (assemblyDepth_ > 0) {
    pendingWake_.push_back(&o);
  } else {
    o.awakened_ = true;
  }
  return o;
}

GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, Quat rotation, GameObject* parent) {
  BeginAssembly();
  GameObject& o = CreateObject(objectTemplate.name, parent);
  o.transform().SetPosition(position);
  o.transform().SetRotation(rotation);
  if (objectTemplate.build) {
    objectTemplate.build(o);
  } else {
    LogError("Instantiate: template '" + objectTemplate.name + "' has no builder");
  }
  EndAssembly();
  return o;
}

// Wakes objects only when the outermost assembly closes: at depth 2 the decrement leaves 1 and
// returns, so a nested template's objects wake together with the outer ones.
void Scene::EndAssembly() {
  if (--assemblyDepth_ > 0) return;
  std::vector<GameObject*> waking;
  // Swapped out because an Awake below may instantiate again, which fills pendingWake_ and comes
  // back into this method.
  waking.swap(pendingWake_);
  // The whole batch is flagged before the first Awake, so a handler that switches a later object
  // of the batch on or off already gets the normal callbacks. Activate then skips what has been
  // done.
  for (auto* o : waking) o->awakened_ = true;
  for (auto* o : waking) {
    if (o->destroyRequested_ || !o->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      if (!o->ActiveInHierarchy()) break;
      o->Activate(*o->components_[i]);
    }
  }
}

void Scene::MarkDestroyed(GameObject& object) {
  // An object already marked is not walked again, so a child attached to it afterwards stays
  // unmarked here; FlushDestroyed looks for such children.
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  anyDestroyRequested_ = true;
  for (auto* child : object.transform().Children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(GameObject& object) { MarkDestroyed(object); }

void Scene::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  component.gameObject().ForgetLookups();
  destroyedComponents_.push_back(&component);
  anyDestroyRequested_ = true;
}

// The flag goes on the root, where Clear looks for it, so keeping one child keeps its entire
// hierarchy.
void Scene::DontDestroyOnLoad(GameObject& object) { object.transform().Root().gameObject().persistent_ = true; }

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyRequested_ && o->ActiveInHierarchy() && o->tag_ == tag) return o.get();
  return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyRequested_ && o->ActiveInHierarchy() && o->name_ == name) return o.get();
  return nullptr;
}

template <class F>
void Scene::ForEachLiveComponent(F&& f) {
  // The callback may create objects and grow the vector, hence the index. Objects made on the way
  // are reached too, but their components have not started and are passed over.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o->awakened_ || o->destroyRequested_ || !o->ActiveInHierarchy()) continue;
    for (size_t j = 0; j < o->components_.size(); ++j) {
      Component* c = o->components_[j].get();
      if (c->onEnableCalled_ && c->started_ && !c->destroyRequested_) f(*c);
    }
  }
}

namespace {
bool KeyBefore(uint64_t key, const auto& entry) { return key < entry.key; }
}  // namespace

void Scene::List(Component& c) {
  for (int phase = 0; phase < kTickPhases; ++phase) {
    if (!(c.phases_ & (1u << phase))) continue;
    auto& live = ticks_[phase];
    // One switched on during its list's walk further down than the walk has come is still called
    // in it, as one that was never off; one behind the walk waits for the walk's end.
    const bool behindWalk =
        phase == tickingPhase_ && !live.empty() && c.tickKey_ <= live[tickingIndex_].key;
    auto& list = behindWalk ? ticksAdded_[phase] : live;
    // Mostly the newest: it goes at the end.
    if (list.empty() || list.back().key < c.tickKey_) {
      list.push_back({c.tickKey_, &c});
    } else {
      list.insert(std::upper_bound(list.begin(), list.end(), c.tickKey_, KeyBefore<TickEntry>), {c.tickKey_, &c});
    }
  }
}

void Scene::Unlist(Component& c) {
  for (int phase = 0; phase < kTickPhases; ++phase) {
    if (!(c.phases_ & (1u << phase))) continue;
    for (auto* list : {&ticks_[phase], &ticksAdded_[phase]}) {
      // A key may also be held by the hole it left when it was last switched off.
      auto it = std::lower_bound(list->begin(), list->end(), c.tickKey_,
                                 [](const TickEntry& e, uint64_t key) { return e.key < key; });
      for (; it != list->end() && it->key == c.tickKey_; ++it) {
        if (it->component != &c) continue;
        // A hole, so that a walk under way keeps its place; filled in before the next walk.
        it->component = nullptr;
        ticksHoles_[phase] = true;
      }
    }
  }
}

template <class F>
void Scene::Tick(int phase, F&& call) {
  auto& list = ticks_[phase];
  if (ticksHoles_[phase]) {
    std::erase_if(list, [](const TickEntry& e) { return e.component == nullptr; });
    ticksHoles_[phase] = false;
  }
  tickingPhase_ = phase;
  for (size_t i = 0; i < list.size(); ++i) {
    tickingIndex_ = i;
    Component* c = list[i].component;
    if (!c || !c->onEnableCalled_ || !c->started_ || c->destroyRequested_) continue;
    const GameObject* o = c->owner_;
    if (!o->awakened_ || o->destroyRequested_ || !o->ActiveInHierarchy()) continue;
    call(*c);
  }
  tickingPhase_ = -1;
  auto& added = ticksAdded_[phase];
  if (added.empty()) return;
  for (const TickEntry& e : added) {
    if (!e.component) continue;
    list.insert(std::upper_bound(list.begin(), list.end(), e.key, KeyBefore<TickEntry>), e);
  }
  added.clear();
}

void Scene::RunPendingStarts() {
  // Starts queued while these run wait for the next frame, so the list is swapped out first.
  startsBuffer_.swap(pendingStarts_);
  for (auto& ref : startsBuffer_) {
    Component* c = ref.Get();
    // A component disabled before its turn is dropped here with started_ still false, so Activate
    // queues it again at its next enable. If it was queued twice, the started_ test stops the
    // second Start.
    if (!c || c->started_ || !c->onEnableCalled_ || c->destroyRequested_ || c->owner_->destroyRequested_) continue;
    c->started_ = true;
    if (c->instanceHook_) c->instanceHook_->OnInstanceStart();
    c->Start();
  }
  startsBuffer_.clear();
}

void Scene::RunFixedUpdate(float dt) {
  Tick(0, [](Component& c) { c.FixedUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(dt);
  sequences_.ResumeAfterFixedStep();
}

void Scene::RunUpdate(float dt) {
  Tick(1, [](Component& c) { c.Update(); });
  sequences_.ResumeFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PostUpdate(dt);
}

void Scene::RunLateUpdate() {
  Tick(2, [](Component& c) { c.LateUpdate(); });
}

void Scene::DestroyNow(GameObject& o) {
  const bool live = o.awakened_ && o.ActiveInHierarchy();
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    sequences_.StopAllOf(&c);
    if (live && c.onEnableCalled_) {
      c.onEnableCalled_ = false;
      Unlist(c);
      c.OnDisable();
    }
  }
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.awoken_) {
      if (c.instanceHook_) c.instanceHook_->OnInstanceDestroy();
      c.OnDestroy();
    }
    sequences_.StopAllOf(&c);
  }
}

void Scene::FlushDestroyed() {
  // Destroy handlers may destroy more, so this runs to a fixed point: every object marked on
  // the way gets its handlers and has its sequences stopped, and only then is anything freed.
  // A runaway chain (each handler dooming a fresh object) is cut off; what is left waits for
  // the next frame, still marked, so nothing is freed unhandled.
  constexpr int kMaxRounds = 1000;
  if (!anyDestroyRequested_) return;
  bool freeAny = false;
  int round = 0;
  for (; round < kMaxRounds && anyDestroyRequested_; ++round) {
    anyDestroyRequested_ = false;
    std::vector<Ref<Component>> comps;
    comps.swap(destroyedComponents_);
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c || c->owner_->destroyRequested_) continue;
      sequences_.StopAllOf(c);
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        Unlist(*c);
        c->OnDisable();
      }
      if (c->awoken_) {
        if (c->instanceHook_) c->instanceHook_->OnInstanceDestroy();
        c->OnDestroy();
      }
      sequences_.StopAllOf(c);
      Unlist(*c);
      // The owner is read before the erase: erasing frees the component.
      GameObject* owner = c->owner_;
      std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
      owner->ForgetLookups();
    }
    doomed_.clear();
    for (auto& o : objects_)
      if (o->destroyRequested_ && !o->destroyHandled_) doomed_.push_back(o.get());
    for (auto* o : doomed_) o->destroyHandled_ = true;
    for (auto* o : doomed_) DestroyNow(*o);
    freeAny = freeAny || !doomed_.empty();
    if (!anyDestroyRequested_ && freeAny) {
      // A child made under a dying object by its handlers goes with it.
      for (auto& o : objects_) {
        Transform* parent = o->transform().Parent();
        if (!o->destroyRequested_ && parent && parent->gameObject().destroyHandled_) MarkDestroyed(*o);
      }
    }
  }
  if (anyDestroyRequested_) {
    LogError("Destroy handlers kept destroying more objects for {} rounds; the rest waits for the next frame", round);
  }
  if (!freeAny) return;
  for (auto& o : objects_) {
    if (!o->destroyHandled_) continue;
    Transform* parent = o->transform().Parent();
    if (parent && !parent->gameObject().destroyHandled_) o->transform().SetParent(nullptr, false);
  }
  std::erase_if(pendingWake_, [](GameObject* o) { return o->destroyHandled_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyHandled_; });
}

void Scene::SendApplicationPause(bool paused) {
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
  ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::SendApplicationQuit() {
  ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

void Scene::Clear() {
  for (auto& o : objects_)
    if (!o->transform().Root().gameObject().persistent_) MarkDestroyed(*o);
  // Persistent objects see a disable and an enable around the reset, so they subscribe again.
  std::vector<GameObject*> kept;
  for (auto& o : objects_)
    if (!o->destroyRequested_ && !o->transform().Parent() && o->awakened_ && o->ActiveInHierarchy())
      kept.push_back(o.get());
  for (auto* o : kept) o->HierarchyDeactivated();
  FlushDestroyed();
  for (auto& s : systems_) s->OnSceneCleared();
  StaticState::ResetSceneState();
  for (auto* o : kept) o->HierarchyActivated();
}

}  // namespace tw
