/*
 * Scalar, vector and quaternion maths built on glm, without shared state: each result depends on
 * the arguments alone, and SmoothDamp leaves its velocity with the caller. The angle functions
 * take and return degrees and convert to radians only around the trigonometric calls. Vector code
 * goes through SafeNormalize or tests a length first, so zero vectors take a chosen branch instead
 * of a division by zero. Euler and EulerAngles are a pair that must share one rotation order, and
 * RotateTowards builds on Angle and Slerp.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

bool Approximately(float a, float b) {
  // The tolerance grows with the larger input, about 0.001 near 1000. The tiny floor keeps it
  // above zero when both inputs are 0, where the strict comparison would otherwise fail.
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.f);
  return std::fabs(b - a) < tolerance;
}

float RoundHalfToEven(float value) { return std::nearbyint(value); }  // default mode: to nearest, ties even
// The rounded value must fit an int, as the cast is undefined outside that range.
int RoundToInt(float value) { return static_cast<int>(RoundHalfToEven(value)); }
float Clamp01(float value) { return value < 0.f ? 0.f : (value > 1.f ? 1.f : value); }
// NaN fails both comparisons and comes back unchanged.
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.f; }

// Returning the target itself within the last step prevents overshoot and jitter around it. A
// negative maxDelta moves away from the target.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// floor rounds down, so negative input wraps upwards: Repeat(-90, 360) is 270. The clamp catches
// rounding at the ends, so the result can equal length for a tiny negative t.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
// A triangle wave of period 2 * length: PingPong(5, 3) wraps 5 into [0, 6], then gives 3 - |5 - 3|
// = 1.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

// From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it wraps to 340, which is over
// 180 and becomes -20.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}

// A critically damped spring that reaches the target without oscillating. The caller keeps
// velocity between calls and passes the same variable each time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float original = target;
  // Limiting the distance to the target limits the speed. The target is then moved to match the
  // shortened distance, which is why the real one is kept in original for the overshoot test.
  const float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the output has reached or passed the real target from the side it started on. It
  // then lands exactly there, and the velocity becomes 0 so the next call does not carry on past
  // it.
  if ((original - current > 0.f) == (output > original)) {
    output = original;
    velocity = (output - original) / deltaTime;
  }
  return output;
}

vec3 Lerp(const vec3& a, const vec3& b, float t) { return a + (b - a) * Clamp01(t); }

vec3 MoveTowards(const vec3& current, const vec3& target, float maxDistance) {
  const vec3 d = target - current;
  const float len = glm::length(d);
  // The zero test matters for a negative maxDistance, where the first test fails and d / len would
  // be 0 / 0.
  if (len <= maxDistance || len == 0.f) return target;
  return current + d / len * maxDistance;
}

vec3 ClampMagnitude(const vec3& v, float maxLength) {
  const float len = glm::length(v);
  return len > maxLength && len > 0.f ? v * (maxLength / len) : v;
}

vec3 SafeNormalize(const vec3& v, const vec3& fallback) {
  const float len = glm::length(v);
  return len > 1e-12f ? v / len : fallback;
}

float Angle(const vec3& from, const vec3& to) {
  // One root of the product of squared lengths normalizes both vectors at once, so neither has to
  // be a unit vector.
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
  return std::acos(Clamp(glm::dot(from, to) / denom, -1.f, 1.f)) * kRad2Deg;
}

// The axis only picks the sign: from +x to +y is 90 about +z and -90 about -z. A cross product at
// right angles to the axis counts as positive.
float SignedAngle(const vec3& from, const vec3& to, const vec3& axis) {
  const float a = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.f ? -a : a;
}

// Dividing by the squared length lets the normal have any length: (1, 2, 3) against (0, 2, 0)
// gives (1, 0, 3). A near-zero normal defines no plane and leaves v as it is.
vec3 ProjectOnPlane(const vec3& v, const vec3& normal) {
  const float sq = glm::dot(normal, normal);
  if (sq < 1e-15f) return v;
  return v - normal * (glm::dot(v, normal) / sq);
}

quat AngleAxis(float degrees, const vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, SafeNormalize(axis)); }

// The rightmost factor acts on a vector first, so this product turns about z, then x, then y.
// EulerAngles inverts exactly this order; change both together.
quat Euler(float x, float y, float z) {
  return AngleAxis(y, vec3(0, 1, 0)) * AngleAxis(x, vec3(1, 0, 0)) * AngleAxis(z, vec3(0, 0, 1));
}
quat Euler(const vec3& d) { return Euler(d.x, d.y, d.z); }

vec3 EulerAngles(const quat& qIn) {
  // Inverse of R = Ry * Rx * Rz: m[2][1] (row 1 of column 2) = -sin(x).
  // x from atan2 rather than asin keeps its precision next to +-90 degrees; the lock branch is
  // taken only where y and z can no longer be told apart (within about 0.03 degrees of it).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // The size of cos(x), never negative, so x lies in [-90, 90] before wrapping. Other pitches
  // return as an equal rotation: Euler(120, 0, 0) reads back as about (60, 180, 180).
  const float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
  float x = std::atan2(-m[2][1], cx), y, z;
  if (cx > 5e-4f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put all of the turn into y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  auto wrap = [](float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    // Adding 360 to a tiny negative angle can round to 360 itself, which must read as 0 to stay in
    // [0, 360).
    return r >= 360.f ? 0.f : r;
  };
  return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

quat LookRotation(const vec3& forwardIn, const vec3& upIn) {
  const vec3 f = SafeNormalize(forwardIn);
  // f is either a unit vector or zero, so 0.5 separates the two cases cleanly.
  if (glm::dot(f, f) < 0.5f) return Identity();
  vec3 r = glm::cross(upIn, f);
  if (glm::dot(r, r) < 1e-12f) {  // up parallel to forward: pick any perpendicular
    // World up serves unless forward is almost vertical, where that cross product would vanish
    // too; then x is used. A zero up vector also ends here.
    r = glm::cross(std::fabs(f.y) < 0.99f ? vec3(0, 1, 0) : vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  const vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local x, y, z in world space
  return glm::normalize(glm::quat_cast(m));
}

quat FromToRotation(const vec3& from, const vec3& to) {
  const vec3 f = SafeNormalize(from), t = SafeNormalize(to);
  const float d = glm::dot(f, t);
  if (d >= 1.f - 1e-6f) return Identity();
  if (d <= -1.f + 1e-6f) {  // opposite: half a turn about any perpendicular axis
    // The cross product with x vanishes when f lies along x, so y takes over there.
    vec3 axis = glm::cross(vec3(1, 0, 0), f);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(vec3(0, 1, 0), f);
    return glm::angleAxis(3.14159265358979f, glm::normalize(axis));
  }
  const vec3 c = glm::cross(f, t);
  // s is twice the cosine of the half angle, so s / 2 is w and c / s is the axis times the sine of
  // the half angle. For 90 degrees d = 0, s = 1.414 and w = 0.707. A zero input gives d = 0 and c
  // = 0, which normalizes to the identity.
  const float s = std::sqrt((1.f + d) * 2.f);
  return glm::normalize(quat(s * 0.5f, c.x / s, c.y / s, c.z / s));
}

float Angle(const quat& a, const quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
  // Angles below about 0.16 degrees read as 0, which makes RotateTowards finish on its target.
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

quat RotateTowards(const quat& from, const quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

quat Slerp(const quat& a, const quat& bIn, float t) {
  t = Clamp01(t);
  quat b = bIn;
  // Negating b keeps its rotation but selects the shorter arc.
  if (glm::dot(a, b) < 0.f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

quat Identity() { return quat(1.f, 0.f, 0.f, 0.f); }

bool IsSimilarity(const glm::mat4& m) {
  const vec3 x(m[0]), y(m[1]), z(m[2]);
  const float xx = glm::dot(x, x), yy = glm::dot(y, y), zz = glm::dot(z, z);
  // Relative to the largest squared axis length, so the test does not depend on size: a scale of
  // 10 allows 0.01.
  const float tolerance = 1e-4f * std::max({xx, yy, zz});
  return std::fabs(xx - yy) <= tolerance && std::fabs(xx - zz) <= tolerance && std::fabs(glm::dot(x, y)) <= tolerance &&
         std::fabs(glm::dot(x, z)) <= tolerance && std::fabs(glm::dot(y, z)) <= tolerance;
}

glm::mat4 TRS(const vec3& position, const quat& rotation, const vec3& scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns makes the scale act along the local axes, before the rotation.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.f);
  return m;
}

}  // namespace engine
