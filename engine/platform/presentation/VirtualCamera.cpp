#include "platform/presentation/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/StaticValue.h"

namespace tw {
namespace {
// Emptied when the scene is torn down; persistent cameras list themselves again when re-enabled.
std::vector<VirtualCamera*>& Cameras() {
  static StaticValue<std::vector<VirtualCamera*>> cameras;
  return *cameras;
}
// Only orders activations, so it never needs resetting.
uint64_t g_stamp = 0;
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::All() { return Cameras(); }

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : Cameras()) {
    if (!v->IsActiveAndEnabled()) continue;
    if (!best || v->priority > best->priority || (v->priority == best->priority && v->stamp_ > best->stamp_)) best = v;
  }
  return best;
}

// Listed while enabled, so the list survives the reset of a scene load for persistent cameras.
void VirtualCamera::OnEnable() {
  stamp_ = ++g_stamp;
  snapped_ = false;  // a camera coming back jumps to its target before damping again
  if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}
void VirtualCamera::OnDisable() { std::erase(Cameras(), this); }

void VirtualCamera::SetFollow(Transform* target) {
  follow_.Reset(target ? &target->gameObject() : nullptr);
  snapped_ = false;
}

Transform* VirtualCamera::Follow() const {
  GameObject* o = follow_.Get();
  return o ? &o->transform() : nullptr;
}

void VirtualCamera::Activate() {
  if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
  if (!Enabled()) SetEnabled(true);
  stamp_ = ++g_stamp;
}

Vec3 VirtualCamera::Position() const { return transform().Position(); }

void VirtualCamera::Snap() {
  if (Transform* t = Follow()) transform().SetPosition(t->Position() + followOffset);
  snapped_ = true;
}

void VirtualCamera::Tick(float dt) {
  Transform* t = Follow();
  if (!t) return;
  if (damping <= 0 || !snapped_) {
    Snap();
    return;
  }
  Vec3 goal = t->Position() + followOffset;
  float k = 1 - std::exp(-dt / damping);
  transform().SetPosition(Vec3::LerpUnclamped(transform().Position(), goal, k));
}

}  // namespace tw
