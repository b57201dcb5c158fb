#include "economy/GravityMotionSequence.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"

namespace tw {

GravityMotionSequence::GravityMotionSequence()
    : curveY(AnimationCurve({{0.0f, 0.35f, 0, 0}, {0.5f, 1.0f, 0, 0}, {1.0f, 0.35f, 0, 0}})) {
  // Thrown objects start switched off; the thrower enables them after aiming.
  SetEnabled(false);
}

void GravityMotionSequence::OnEnable() {
  // The height curve already holds its first value before its start. A ground contact of an
  // earlier flight (or of the walk before it) must not end this one at its start point.
  _delta = 0;
  _isOnTerrain = false;
}

void GravityMotionSequence::SetVector(Vec3 vector) {
  _delta = 0;
  _isOnTerrain = false;
  const float range = _maxDistance - _minDistance;
  const float length = vector.Magnitude();
  const float x = range > 0 ? Mathf::Clamp01((length - _minDistance) / range) : (length >= _maxDistance ? 1.0f : 0.0f);
  _flyingtime = _minTime + (_maxTime - _minTime) * x;

  Transform& self = transform();
  _source = self.Position();
  _sourceRotation = self.Rotation();
  _target = _source + vector;

  RaycastHit hit;
  if (Physics::Raycast(_target + Vec3(0, 9, 0), Vec3::Down(), 10, _mask, &hit)) _target.y = hit.point.y;
}

void GravityMotionSequence::Update() {
  Transform& self = transform();
  // A zero flight time ends at once instead of dividing by zero.
  const float t = _flyingtime > 0 ? _delta / _flyingtime : 1.0f;
  const bool landed = _isOnTerrain;
  if (t >= 1.0f || landed) {
    SetEnabled(false);
    self.SetRotation(_sourceRotation);
    _sequenceEnded.Raise();
  }
  const float c = Mathf::Clamp01(t);
  Vec3 p;
  p.x = _source.x + (_target.x - _source.x) * c;
  p.z = _source.z + (_target.z - _source.z) * c;
  p.y = curveY.Evaluate(t) * _maxYPoint;
  self.SetPosition(p);
  // One full tumble over the flight, about the object's own left axis; a flight stopped by the
  // ground keeps the rotation it restored rather than lying half turned.
  if (!landed) self.SetRotation(_sourceRotation * Quat::AngleAxis(c * 360.0f, Vec3::Left()));
  _delta += Time::Get().DeltaTime();
  if (t >= 0.5f && _target.y > p.y) {
    // The landing point is on a terrace above the arc: step onto it and end next frame.
    p.y = _target.y;
    self.SetPosition(p);
    _delta += _flyingtime;
  }
}

void GravityMotionSequence::OnTriggerEnter(Collider& other) {
  if (other.gameObject().Layer() == kGroundLayer) _isOnTerrain = true;
}

bool GravityMotionSequence::IsValidTargetPos(Vec3 target) const {
  const Vec3 p = transform().Position();
  RaycastHit down;
  if (!Physics::Raycast(p + target + Vec3(0, 12, 0), Vec3::Down(), 13, _mask, &down)) return false;
  if (!down.collider || down.collider->gameObject().Layer() != kGroundLayer) return false;

  const float groundY = down.point.y;
  const Vec3 d(target.x, target.y + groundY + 0.1f, target.z);
  RaycastHit along;
  if (!Physics::Raycast(p, d.Normalized(), d.Magnitude() + 1, _mask, &along)) return true;
  return along.collider && along.collider->gameObject().Layer() == kGroundLayer;
}

void GravityMotionSequence::SetByRotation(float angle, float maxAngle) {
  Random& random = Random::Get();
  constexpr int kTries = 6;
  for (int i = 0; i < kTries; ++i) {
    const float heading = random.Range(angle - maxAngle / 2, angle + maxAngle / 2);
    const float distance = random.Range(_minDistance, _maxDistance);
    const Vec3 offset = Quat::AngleAxis(heading, Vec3::Up()) * Vec3::Forward() * distance;
    const bool valid = IsValidTargetPos(offset);
    // The last try is drawn and tested but never used: the throw falls back to the spot below.
    if (valid && i < kTries - 1) {
      SetVector(offset);
      return;
    }
  }
  _flyingtime = _minTime;
  SetVector(Vec3::Zero());
}

}  // namespace tw
