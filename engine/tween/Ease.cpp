/*
 * Turns progress into an eased fraction, either by a formula that EaseValue picks or by keyframes
 * held in an EaseCurve. The power and bounce families share helpers built on one idea: Out is the
 * In shape turned round, 1 - f(1 - t), and In-Out squeezes one of each into the two halves. An
 * EaseCurve sorts its keys when it is built, because evaluation finds the segment by binary
 * search.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Plain multiplication keeps the ends exact: 0 stays 0 and 1 stays 1 for every n used here.
float Pow(float x, int n) {
  float r = 1.f;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.f - Pow(1.f - t, n); }
// The factor 2^(n-1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.125 = 0.5. The
// second half starts from 1 - 1/2, so the two meet.
float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1.f - Pow(-2.f * t + 2.f, n) / 2.f;
}

// Four parabolas of equal steepness. As n1 is d1 squared, the first reaches 1 at t = 1/d1. Each
// later one shifts t to its own lowest point and is lifted so that it meets its neighbours at 1:
// at the edge of the second, n1 * (0.5/d1)^2 + 0.75 = 0.25 + 0.75.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1.f / d1) return n1 * t * t;
  if (t < 2.f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t, float s) {
  // The Circ curves rely on this: beyond 1 their square roots would get a negative argument.
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // Expo is pinned at the ends: 2^-10 is not quite 0.
    case Ease::InExpo: return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo: return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      // Returning t gives exactly 0 or 1 at the ends, where the formula would be off by 2^-11.
      if (t <= 0.f || t >= 1.f) return t;
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
    // Negative until t = s / (s + 1), about 0.63 for the default overshoot, then climbs to 1.
    case Ease::InBack: return (s + 1.f) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (s + 1.f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // The overshoot is enlarged because each half is drawn at half height. At t = 0.5 c cancels
      // out, so the halves meet at 0.5 whatever its value.
      const float c = s * 1.525f;
      return t < 0.5f ? (4.f * t * t * ((c + 1.f) * 2.f * t - c)) / 2.f
                      : ((2.f * t - 2.f) * (2.f * t - 2.f) * ((c + 1.f) * (t * 2.f - 2.f) + c) + 2.f) / 2.f;
    }
    case Ease::InElastic: {
      if (t <= 0.f || t >= 1.f) return t;
      // One swing of the sine takes 0.3 of t. The 10.75 shift puts it at -1 when t = 1, so the
      // negated product ends on 1.
      constexpr float c4 = 2.f * kPi / 3.f;
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c4);
    }
    case Ease::OutElastic: {
      if (t <= 0.f || t >= 1.f) return t;
      constexpr float c4 = 2.f * kPi / 3.f;
      return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * c4) + 1.f;
    }
    case Ease::InOutElastic: {
      if (t <= 0.f || t >= 1.f) return t;
      constexpr float c5 = 2.f * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f
                      : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f + 1.f;
    }
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return t;
}

// The sort is stable so that keys sharing a time keep their given order. Such a pair makes a jump:
// the curve arrives at the first and leaves from the last.
EaseCurve::EaseCurve(std::vector<EaseKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear(const std::vector<std::pair<float, float>>& points) {
  std::vector<EaseKey> keys;
  keys.reserve(points.size());
  for (auto [time, value] : points) keys.push_back({time, value, 0.f, 0.f});
  // Sorting must come before the slopes, which are taken between neighbours in time.
  std::stable_sort(keys.begin(), keys.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
  // Straight segments: each tangent is the slope of the segment on that side.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const float dt = keys[i + 1].time - keys[i].time;
    // Two points at the same time get slope 0 instead of a division by zero.
    const float slope = dt > 0.f ? (keys[i + 1].value - keys[i].value) / dt : 0.f;
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  EaseCurve curve;
  curve.keys_ = std::move(keys);
  return curve;
}

// Without keys the curve is the identity, and t is not clamped.
float EaseCurve::operator()(float t) const {
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than t. With t strictly between the first and last key times, it has
  // a key before it and is never end().
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const EaseKey& k) { return v < k.time; });
  const EaseKey& b = *next;
  const EaseKey& a = *(next - 1);
  const float dt = b.time - a.time;
  if (dt <= 0.f) return b.value;
  const float u = (t - a.time) / dt;
  const float u2 = u * u, u3 = u2 * u;
  // Cubic Hermite basis; tangents are slopes per unit time, hence the dt.
  return (2.f * u3 - 3.f * u2 + 1.f) * a.value + (u3 - 2.f * u2 + u) * dt * a.outTangent +
         (-2.f * u3 + 3.f * u2) * b.value + (u3 - u2) * dt * b.inTangent;
}

}  // namespace engine
