/*
 * Formats vectors as text and builds, blends and takes apart rotations. Angles are degrees at the
 * interface and radians inside. Euler is composed from AngleAxis turns and EulerAngles undoes that
 * same order, so the two must change together; Slerp and RotateTowards both end in SlerpUnclamped.
 */
#include <cmath>
#include <cstdio>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tw {

std::string ToString(Vec3 v) {
  char buf[96];
  // Very large values are cut off at the buffer's end rather than written past it.
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

std::string ToString(Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
  return buf;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0) return Identity();
  // A quaternion holds half the angle: 90 degrees about Up gives y and w of about 0.707.
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts first: z, then x, then y.
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  // Looking along `up` leaves no sideways direction, so Forward stands in for it, and then a fixed
  // Right.
  if (r.SqrMagnitude() == 0) r = Vec3::Cross(Vec3::Forward(), f).Normalized();
  if (r.SqrMagnitude() == 0) r = Vec3::Right();
  Vec3 u = Vec3::Cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch solves first for a component that is not small, which keeps the divisor s away
  // from zero. For identity the trace is 3, s is 4 and w is 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign is dropped.
  float d = std::fabs(Dot(a, b));
  // Differences below about 0.16 degrees read as exactly 0, which RotateTowards tests before
  // dividing.
  if (d > 0.999999f) return 0.0f;
  return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  // Flipping b takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations make sin(theta) vanish, so a normalized straight blend replaces the
  // division.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees between them and maxDegrees 30, t is 1/3; the cap at 1 prevents overshoot.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): y (yaw), x (pitch), z (roll).
  Vec3 f = (*this) * Vec3::Forward();
  Vec3 u = (*this) * Vec3::Up();
  float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  // Rounding can push f.y just past 1, where asin would give NaN.
  float pitch = std::asin(Mathf::Clamp(-f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  Quat noRoll = Euler(pitch, yaw, 0);
  Vec3 u0 = noRoll * Vec3::Up();
  Vec3 r0 = noRoll * Vec3::Right();
  // Roll is the angle from the up vector without roll to the real one.
  float roll = std::atan2(-Vec3::Dot(u, r0), Vec3::Dot(u, u0)) * Mathf::Rad2Deg;
  auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace tw
