/*
 * Converts between local and world poses by walking the parent chain; no world value is stored, so
 * each read climbs to the root. World setters convert through the parent, then use the header's
 * local setters, which stamp a change only when the value differs. Re-parenting keeps parent
 * pointers and child lists in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace tw {

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quat Transform::Rotation() const {
  return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat q) {
  SetLocalRotationExactly(parent_ ? (Quat::Inverse(parent_->Rotation()) * q).Normalized() : q.Normalized());
}

Vec3 Transform::LossyScale() const { return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_; }

// Most parents (groups such as the holiday-makers') neither turn nor scale: a shift alone gives
// the very same numbers as the full transform.
bool Transform::OnlyShifts() const { return localRotation_ == Quat::Identity() && localScale_ == Vec3::One(); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = OnlyShifts() ? local + localPosition_ : localRotation_ * Vec3::Scale(local, localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Ancestors are undone first, then this transform's shift, turn and scale: with no turn,
  // position 5 and scale 2 on x, 7 becomes (7 - 5) / 2 = 1.
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  if (OnlyShifts()) return p - localPosition_;
  Vec3 unrotated = Quat::Inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to 0 cannot be inverted, so it reads 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
  Vec3 dir = worldPoint - Position();
  if (dir.SqrMagnitude() > 0) SetRotation(Quat::LookRotation(dir, up));
}

void Transform::Rotate(Vec3 axis, float degrees, bool world) {
  Quat turn = Quat::AngleAxis(degrees, axis);
  // Multiplying on the left turns about world axes, on the right about the object's own.
  SetRotation(world ? turn * Rotation() : Rotation() * turn);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing a descendant as parent prevents loops, which would make upward walks endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Read before relinking, while the old parent still defines the world pose.
  Vec3 p = Position();
  Quat r = Rotation();
  Vec3 s = LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++parentChanges_;
  Touch();
  owner_->RefreshActiveInHierarchy();
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    // World scale 6 under parent scale 2 becomes local 3; under 0 it stays 6.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)});
  }
}

void Transform::SetAsLastSibling() {
  if (!parent_ || parent_->children_.back() == this) return;
  // Erasing then appending never grows the vector: nothing is allocated.
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
  Touch();
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this transform, so it counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace tw
