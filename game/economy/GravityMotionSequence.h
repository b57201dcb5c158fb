#pragma once
#include "core/GameLayers.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/LayerMask.h"
#include "platform/presentation/AnimationCurve.h"

namespace tw {

class Collider;

// Moves its object along a high arc to a landing point on the ground, tumbling once on the way.
// Normally disabled: the caller aims it (SetVector or SetByRotation), then enables it; it disables
// itself and raises `_sequenceEnded` when the flight ends.
class GravityMotionSequence : public Component {
 public:
  GravityMotionSequence();

  float _minTime = 0.6f;
  float _maxTime = 1.2f;
  float _minDistance = 2.0f;
  float _maxDistance = 6.0f;
  float _maxYPoint = 3.0f;
  // Absolute height over the flight's progress 0..1, in units of `_maxYPoint`.
  AnimationCurve curveY;
  // Layers the ground tests see.
  LayerMask _mask = LayerMask::Bit(Layers::Default) | LayerMask::Bit(Layers::Ground);
  Event<> _sequenceEnded;

  // Aims at the point `vector` away from the current position.
  void SetVector(Vec3 vector);
  // Aims at a random valid point around the heading `angle` (degrees about the vertical).
  void SetByRotation(float angle, float maxAngle);
  // Whether the offset `target` from the current position is a fit landing point.
  bool IsValidTargetPos(Vec3 target) const;

  Vec3 Target() const { return _target; }
  Vec3 Source() const { return _source; }
  float FlyingTime() const { return _flyingtime; }
  float Delta() const { return _delta; }
  bool IsOnTerrain() const { return _isOnTerrain; }

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  static constexpr int kGroundLayer = 3;

  Vec3 _target{};
  Vec3 _source{};
  Quat _sourceRotation{};
  float _flyingtime = 0;
  float _delta = 0;
  bool _isOnTerrain = false;  // set by a ground contact; cleared when a throw starts
};

}  // namespace tw
