#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tw {

class GameObject;

// Position, rotation and scale of an object, local to its parent, with world-space views.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Touch();
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { SetLocalRotationExactly(q.Normalized()); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Touch();
  }

  // Change stamps, for caches of world poses (physics shapes): every change to any transform
  // takes the next number of one process-wide count.
  static uint64_t ChangeCount() { return changes_; }
  // Counts every change of any transform's parent, for caches of who hangs where.
  static uint64_t ParentChangeCount() { return parentChanges_; }
  // This transform or one of its ancestors changed (or was re-parented) after `stamp`.
  bool ChangedSince(uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->changed_ > stamp) return true;
    return false;
  }

  Vec3 Position() const;
  void SetPosition(Vec3 worldPosition);
  Quat Rotation() const;
  void SetRotation(Quat worldRotation);
  Vec3 LossyScale() const;
  void SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  void SetForward(Vec3 forward) { SetRotation(Quat::LookRotation(forward)); }
  void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());
  void LookAt(const Transform& target, Vec3 up = Vec3::Up()) { LookAt(target.Position(), up); }
  // Rotates by `degrees` about `axis`, in the object's own space unless `world` is set.
  void Rotate(Vec3 axis, float degrees, bool world = false);
  void Translate(Vec3 delta) { SetPosition(Position() + delta); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(Rotation()) * world; }

  Transform* Parent() const { return parent_; }
  // Re-parents; by default the object keeps its world position, rotation and scale.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Moves it to the end of its parent's children (drawn last, over its siblings).
  void SetAsLastSibling();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Room for `count` children, for an object that gathers children while the scene runs.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  Transform& GetChild(int index) const { return *children_[index]; }
  const std::vector<Transform*>& Children() const { return children_; }
  bool IsChildOf(const Transform& other) const;
  Transform& Root();

 private:
  void Touch() { changed_ = ++changes_; }
  bool OnlyShifts() const;
  void SetLocalRotationExactly(Quat q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    Touch();
  }
  static inline uint64_t changes_ = 0;
  static inline uint64_t parentChanges_ = 0;

  GameObject* owner_;
  uint64_t changed_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace tw
