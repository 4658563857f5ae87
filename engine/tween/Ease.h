#pragma once
// Easing curves: map a tween's progress t in [0, 1] to the fraction of the way it has moved.
//
// Every built-in curve gives 0 at t = 0 and 1 at t = 1; Back and Elastic leave [0, 1] on the way
// (Back by `overshoot`, 1.70158 by default, the classic 10 % swing). In-Out curves are the In curve
// on the first half and the mirrored Out curve on the second, meeting at 0.5.
//
// Custom curves: any float(float) function, or an EaseCurve of keyframes (times in [0, 1],
// Hermite segments through their values with the given tangents; flat beyond the ends).
#include <vector>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// The curve at t (clamped to [0, 1]). `overshoot` only matters for the Back curves.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

struct EaseKey {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;   // slope arriving at the key
  float outTangent = 0.f;  // slope leaving the key
};

class EaseCurve {
 public:
  EaseCurve() = default;
  explicit EaseCurve(std::vector<EaseKey> keys);  // sorted by time here
  // A curve through (time, value) points with straight segments between them.
  static EaseCurve Linear(const std::vector<std::pair<float, float>>& points);

  float operator()(float t) const;
  const std::vector<EaseKey>& Keys() const { return keys_; }

 private:
  std::vector<EaseKey> keys_;
};

}  // namespace engine
