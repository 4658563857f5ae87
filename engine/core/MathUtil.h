#pragma once
// Float, vector and rotation helpers with the engine's conventions.
//
// Axes: +x right, +y up, +z forward. Euler angles are degrees, applied about z, then x, then y.
// A look rotation maps local +z onto `forward` and keeps local +y as close to `up` as it can.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

// |a - b| < max(1e-6 * max(|a|, |b|), 8 * smallest positive float).
bool Approximately(float a, float b);
// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float RoundHalfToEven(float value);
int RoundToInt(float value);
float Clamp01(float value);
float Clamp(float value, float min, float max);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // clamped; 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference in degrees
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

vec3 Lerp(const vec3& a, const vec3& b, float t);
vec3 MoveTowards(const vec3& current, const vec3& target, float maxDistance);
vec3 ClampMagnitude(const vec3& v, float maxLength);
vec3 SafeNormalize(const vec3& v, const vec3& fallback = vec3(0.f));
float Angle(const vec3& from, const vec3& to);  // degrees, [0, 180]
float SignedAngle(const vec3& from, const vec3& to, const vec3& axis);
vec3 ProjectOnPlane(const vec3& v, const vec3& normal);

quat Euler(float x, float y, float z);  // degrees, about z, then x, then y
quat Euler(const vec3& degrees);
vec3 EulerAngles(const quat& q);  // degrees in [0, 360)
quat AngleAxis(float degrees, const vec3& axis);
quat LookRotation(const vec3& forward, const vec3& up = vec3(0.f, 1.f, 0.f));
quat FromToRotation(const vec3& from, const vec3& to);
float Angle(const quat& a, const quat& b);  // degrees, [0, 180]
quat RotateTowards(const quat& from, const quat& to, float maxDegrees);
quat Slerp(const quat& a, const quat& b, float t);  // t clamped to [0, 1], shortest path
quat Identity();

// Translation, rotation and scale into one matrix and back out of it.
glm::mat4 TRS(const vec3& position, const quat& rotation, const vec3& scale);
// True when the matrix's linear part is a rotation times one scale for every axis (to a small
// tolerance): such a transform keeps angles, so turning what it carries stays a rigid turn.
bool IsSimilarity(const glm::mat4& m);

}  // namespace engine
