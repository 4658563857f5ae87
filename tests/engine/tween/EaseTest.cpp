/*
 * Checks easing curves from three sides. A parameterised table compares single points of named
 * curves with values worked out by hand, then a sweep over the enumerators checks what the curves
 * have in common: both ends and the clamping of input. The last test builds curves from keys and
 * reads them between, on and outside those keys. The tests share no state, so their order does not
 * matter.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::EaseCurve;
using engine::EaseValue;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;  // worked out by hand from the standard formulas
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesTheFormula) {
  const EaseCase& c = GetParam();
  // The enumerator is printed as a number, which together with t identifies the failing row.
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// Rows without a note follow the same way. OutCubic at 0.25 is 1 - 0.75^3 = 0.578125, and
// InOutExpo at 0.25 is 2^-5 / 2 = 0.015625. OutBounce at 0.5 falls in the second arc: 7.5625 *
// (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625, so InBounce there is 1 - 0.765625.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::Linear, 0.5f, 0.5f},
                      EaseCase{Ease::InSine, 0.5f, 0.2928932f},        // 1 - cos(pi/4)
                      EaseCase{Ease::OutSine, 0.5f, 0.7071068f},       // sin(pi/4)
                      EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},    // (1 - cos(pi/4)) / 2
                      EaseCase{Ease::InQuad, 0.25f, 0.0625f}, EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.25f, 0.578125f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InOutCubic, 0.5f, 0.5f},
                      EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
                      EaseCase{Ease::InOutQuart, 0.25f, 0.03125f},     // 8 t^4
                      EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f},          // 2^-5
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
                      EaseCase{Ease::InCirc, 0.5f, 0.1339746f},        // 1 - sqrt(3/4)
                      EaseCase{Ease::OutCirc, 0.5f, 0.8660254f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f},       // 2.70158/8 - 1.70158/4
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InElastic, 0.5f, -0.015625f},     // -2^-5 sin(-690 deg)
                      EaseCase{Ease::OutElastic, 0.5f, 1.015625f},     // 2^-5 sin(510 deg) + 1
                      EaseCase{Ease::OutBounce, 0.25f, 0.47265625f},   // 7.5625 / 16
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f})); // (1 - OutBounce(0.5)) / 2

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndClampsItsInput) {
  // Walks the numeric values between the two enumerators, so it relies on them being contiguous; a
  // curve placed after InOutBounce would not be covered.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_NEAR(EaseValue(ease, 0.f), 0.f, 1e-6f) << e;
    EXPECT_NEAR(EaseValue(ease, 1.f), 1.f, 1e-6f) << e;
    // Exact equality is right here: a clamped input has to give the very same result as the end
    // itself, rounding included.
    EXPECT_EQ(EaseValue(ease, -3.f), EaseValue(ease, 0.f)) << e;
    EXPECT_EQ(EaseValue(ease, 7.f), EaseValue(ease, 1.f)) << e;
  }
  EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
  // InOutElastic has no row in the table, so this is its check away from the ends: the two halves
  // meet at 0.5.
  EXPECT_NEAR(EaseValue(Ease::InOutElastic, 0.5f), 0.5f, 1e-6f);
}

TEST(Ease, BackOvershootIsAParameter) {
  EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-6f);  // no overshoot: plain cubic
  // With overshoot 3 the value is 4/8 - 3/4 = -0.25, lower than the -0.0877 of the default.
  EXPECT_LT(EaseValue(Ease::InBack, 0.5f, 3.f), EaseValue(Ease::InBack, 0.5f));
}

TEST(EaseCurve, LinearKeysAndHermiteKeys) {
  const EaseCurve tent = EaseCurve::Linear({{1.f, 0.f}, {0.f, 0.f}, {0.5f, 1.f}});  // unsorted on purpose
  EXPECT_FLOAT_EQ(tent(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(tent(0.5f), 1.f);
  EXPECT_FLOAT_EQ(tent(0.75f), 0.5f);
  // Outside the keys the curve holds the value of the nearest end key instead of extending the
  // slope.
  EXPECT_FLOAT_EQ(tent(-1.f), 0.f);
  EXPECT_FLOAT_EQ(tent(2.f), 0.f);

  // Flat tangents at both ends: the smoothstep 3u^2 - 2u^3.
  const EaseCurve smooth({{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_FLOAT_EQ(smooth(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(smooth(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(EaseCurve()(0.3f), 0.3f);  // no keys: identity
}

}  // namespace
