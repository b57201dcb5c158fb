/*
 * Two- and three-component float vectors as small value types, with arithmetic, lengths, products
 * and interpolation. The compound assignments change their operand in place; the other operations
 * return a new vector. Lengths go through std::sqrt, which keeps Magnitude and what builds on it
 * from being constexpr, while the squared forms are. Plain division does not check for zero, so
 * the methods that divide by a length test that length first.
 */
#pragma once
#include <cmath>
#include <string>

#include "platform/math/Mathf.h"

namespace tw {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares components exactly, with no tolerance, so results that differ only by rounding are
  // unequal, and a vector holding NaN does not equal itself.
  constexpr bool operator==(const Vec2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Zero when the length is 1e-5 or less, as the stick and the drops expect.
  Vec2 Normalized() const {
    float m = Magnitude();
    // The threshold also keeps the division away from zero. For (3, 4), m is 5 and the result is
    // (0.6, 0.8).
    return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vec2 Zero() { return {}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Zero when the length is 1e-5 or less.
  Vec3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
  }
  // Drops the height; z lands in the result's y, so (1, 5, 2) gives (1, 2).
  constexpr Vec2 XZ() const { return {x, z}; }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping a and b flips the sign: Forward x Right is Up, and Right x
  // Forward is Down.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // A t outside 0..1 runs past the ends: t = 2 gives the point as far beyond b as b is from a.
  static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float m = d.Magnitude();
    // Returning the target itself lets repeated calls end exactly on it without overshooting. The
    // zero test matters for a negative maxDelta, where the first test fails even at the target and
    // d / m would divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    // From (0, 0, 0) towards (10, 0, 0) with maxDelta 3 this gives (3, 0, 0).
    return current + d / m * maxDelta;
  }
  static Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    float m = v.Magnitude();
    // Shorter vectors come back unchanged; (0, 0, 10) with maxLength 4 becomes (0, 0, 4).
    return m > maxLength && m > 0 ? v / m * maxLength : v;
  }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// The text form used in log lines, "(x, y, z)" with two decimals.
std::string ToString(Vec3 v);
std::string ToString(Vec2 v);

}  // namespace tw
