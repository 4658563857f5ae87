// The value side of a single tween: reading start values, and writing the value at a progress.
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenData.h"

namespace engine::tween::detail {
namespace {

vec4 ReadCustom(const CustomAccess& access) {
  return std::visit(
      [](const auto& a) -> vec4 {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, std::monostate>) {
          return vec4(0.f);
        } else {
          if (!a.get) return vec4(0.f);
          const auto v = a.get();
          if constexpr (std::is_same_v<A, Accessor<float>>) return vec4(v, 0.f, 0.f, 0.f);
          if constexpr (std::is_same_v<A, Accessor<vec2>>) return vec4(v, 0.f, 0.f);
          if constexpr (std::is_same_v<A, Accessor<vec3>>) return vec4(v, 0.f);
          if constexpr (std::is_same_v<A, Accessor<vec4>>) return v;
        }
      },
      access);
}

void WriteCustom(const CustomAccess& access, const vec4& v) {
  std::visit(
      [&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (!std::is_same_v<A, std::monostate>) {
          if (!a.set) return;
          if constexpr (std::is_same_v<A, Accessor<float>>) a.set(v.x);
          if constexpr (std::is_same_v<A, Accessor<vec2>>) a.set(vec2(v));
          if constexpr (std::is_same_v<A, Accessor<vec3>>) a.set(vec3(v));
          if constexpr (std::is_same_v<A, Accessor<vec4>>) a.set(v);
        }
      },
      access);
}

vec3 ReadVector(const TweenData& t) {
  switch (t.channel) {
    case Channel::Position: return t.transform->Position();
    case Channel::LocalPosition: return t.transform->LocalPosition();
    case Channel::Scale: return t.transform->LocalScale();
    default: return vec3(0.f);
  }
}

vec4 Read(const TweenData& t) {
  return t.channel == Channel::Custom ? ReadCustom(t.access) : vec4(ReadVector(t), 0.f);
}

void Write(TweenData& t, const vec4& v) {
  switch (t.channel) {
    case Channel::Position: t.transform->SetPosition(vec3(v)); break;
    case Channel::LocalPosition: t.transform->SetLocalPosition(vec3(v)); break;
    case Channel::Scale: t.transform->SetLocalScale(vec3(v)); break;
    case Channel::Custom: WriteCustom(t.access, v); break;
    default: break;
  }
}

quat ReadRotation(const TweenData& t) {
  return t.channel == Channel::Rotation ? t.transform->Rotation() : t.transform->LocalRotation();
}

void WriteRotation(TweenData& t, const quat& q) {
  if (t.channel == Channel::Rotation)
    t.transform->SetRotation(q);
  else
    t.transform->SetLocalRotation(q);
}

// The components the channel has: transforms are 3D, a custom value has 1 to 4.
std::uint8_t FullMask(const TweenData& t) {
  if (t.channel != Channel::Custom) return 0x7;
  return static_cast<std::uint8_t>((1u << t.access.index()) - 1u);
}

bool IsRotation(Channel c) { return c == Channel::Rotation || c == Channel::LocalRotation; }

// Only the masked components: a MoveX leaves y and z to whoever else moves them.
float MaskedLength(const vec4& v, std::uint8_t mask) {
  float sum = 0.f;
  for (int i = 0; i < 4; ++i)
    if (mask & (1u << i)) sum += v[i] * v[i];
  return std::sqrt(sum);
}

std::uint64_t Mix(std::uint64_t x) {  // splitmix64 finaliser
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

float SignedUnit(std::uint64_t seed, std::uint64_t k, int axis) {  // in [-1, 1]
  const std::uint64_t h = Mix(seed ^ Mix(k * 4 + static_cast<std::uint64_t>(axis)));
  return static_cast<float>(h >> 40) / static_cast<float>(1u << 24) * 2.f - 1.f;
}

// A swing out towards the strength and back, `vibrato` extra swings, each smaller; the swings to
// the other side are scaled by the elasticity. Ends at 0.
vec3 PunchOffset(const TweenData& t, float e) {
  const float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(t.vibrato + 1) * e);
  const float swing = wave >= 0.f ? wave : wave * std::clamp(t.elasticity, 0.f, 1.f);
  return t.strength * (swing * (1.f - e));
}

// Straight legs between shake points; point 0 and the last point are the start (no offset).
// Consecutive points sit on alternate sides; randomness (degrees, 0-180) blends in a random
// direction per point. Points come from a hash of the tween's seed: nothing is stored.
vec3 ShakeOffset(const TweenData& t, float e) {
  const int points = std::max(3, static_cast<int>(std::lround(static_cast<float>(t.vibrato) * t.duration)) + 2);
  const int legs = points - 1;
  const float x = std::clamp(e, 0.f, 1.f) * static_cast<float>(legs);
  const int k = std::min(static_cast<int>(x), legs - 1);
  const float f = x - static_cast<float>(k);
  const float blend = std::clamp(t.randomness / 180.f, 0.f, 1.f);
  auto point = [&](int i) -> vec3 {
    if (i <= 0 || i >= legs) return vec3(0.f);
    const float side = (i % 2 == 1) ? 1.f : -1.f;
    const float amplitude = t.fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(legs) : 1.f;
    vec3 d;
    for (int a = 0; a < 3; ++a) d[a] = side * (1.f - blend) + blend * SignedUnit(t.seed, static_cast<std::uint64_t>(i), a);
    return t.strength * d * amplitude;
  };
  return glm::mix(point(k), point(k + 1), f);
}

quat TurnAt(const TweenData& t, double turns) {
  // Turns are reduced to one revolution in double, so an endless incremental spin stays exact.
  const double degrees = std::fmod(static_cast<double>(t.angle) * turns, 360.0);
  const quat step = AngleAxis(static_cast<float>(degrees), t.axis);
  return t.worldAxis ? step * t.startRotation : t.startRotation * step;
}

}  // namespace

bool TargetLost(const TweenData& t) {
  if (t.channel == Channel::None || t.channel == Channel::Custom) return false;
  const SceneObject* owner = t.transformOwner.Get();
  return !owner || owner->IsBeingDestroyed();
}

void CaptureStart(TweenData& t) {
  if (t.channel == Channel::None || TargetLost(t)) return;
  if (IsRotation(t.channel)) {
    t.startRotation = ReadRotation(t);
    if (t.shape == Shape::Turn && !t.byAxis) {
      // Towards a rotation: the same turn as a slerp, written as start * (angle about axis).
      const quat end = t.relative ? t.startRotation * t.endRotation : t.endRotation;
      quat delta = glm::normalize(glm::inverse(t.startRotation) * end);
      if (delta.w < 0.f) delta = -delta;  // the short way round
      const float half = std::acos(std::clamp(delta.w, -1.f, 1.f));
      const float s = std::sin(half);
      t.axis = s > 1e-6f ? vec3(delta.x, delta.y, delta.z) / s : vec3(0.f, 1.f, 0.f);
      t.angle = 2.f * half * kRad2Deg;
      t.worldAxis = false;
    }
  } else {
    t.startValue = Read(t);
    if (t.shape == Shape::Line || t.shape == Shape::Jump) t.change = t.relative ? t.endValue : t.endValue - t.startValue;
  }
  if (!t.speedBased) return;
  // The duration was given as a speed (units or degrees per second).
  float measure = 0.f;
  if (t.shape == Shape::Line) measure = MaskedLength(t.change, t.mask);
  else if (t.shape == Shape::Turn) measure = std::fabs(t.angle);
  else if (t.shape == Shape::Jump) measure = glm::length(vec3(t.change));
  const float speed = t.duration;
  if (!(speed > 0.f)) {
    LogWarning(Str("tween: speed-based tween with speed ", speed, "; it completes at once"));
    t.duration = 0.f;
  } else {
    t.duration = measure / speed;
  }
}

void ApplyValue(TweenData& t, std::int64_t loop, float e) {
  if (t.channel == Channel::None || TargetLost(t)) return;
  const bool incremental = t.loopType == LoopType::Incremental;
  const double turns = static_cast<double>(e) + (incremental ? static_cast<double>(loop) : 0.0);
  switch (t.shape) {
    case Shape::Line: {
      const vec4 target = t.startValue + t.change * static_cast<float>(turns);
      const std::uint8_t full = FullMask(t);
      vec4 v = (t.mask & full) == full ? target : Read(t);  // keep what this tween does not own
      for (int i = 0; i < 4; ++i)
        if (t.mask & (1u << i)) v[i] = target[i];
      Write(t, v);
      break;
    }
    case Shape::Turn: WriteRotation(t, TurnAt(t, turns)); break;
    case Shape::Punch:
    case Shape::Shake: {
      const vec3 offset = t.shape == Shape::Punch ? PunchOffset(t, e) : ShakeOffset(t, e);
      if (IsRotation(t.channel))
        WriteRotation(t, t.startRotation * Euler(offset));
      else
        Write(t, t.startValue + vec4(offset, 0.f));
      break;
    }
    case Shape::Jump: {
      const float along = static_cast<float>(turns);
      const float hop = t.jumps > 0 ? static_cast<float>(t.jumps) * e : 0.f;
      const float f = hop - std::floor(hop);
      const float height = (e >= 1.f) ? 0.f : t.power * 4.f * f * (1.f - f);
      Write(t, t.startValue + t.change * along + vec4(0.f, height, 0.f, 0.f));
      break;
    }
    case Shape::None: break;
  }
}

}  // namespace engine::tween::detail
