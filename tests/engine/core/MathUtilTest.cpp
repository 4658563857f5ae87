/*
 * Pins down the conventions of the math helpers: tolerances, rounding, clamping, rotation order
 * and axis directions, with angles in degrees. Rotations are mostly checked by what they do to a
 * vector or by the angle between them, since different quaternions or Euler angles can describe
 * the same turn. Random generators get fixed seeds, so each run draws the same values. The last
 * test covers the game clock, whose state is static, and therefore resets it before and after.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/support/Expect.h"

using namespace engine;

namespace {
void ExpectVecNear(const vec3& a, const vec3& b, float eps = 1e-5f) { testing_support::ExpectVecNear(a, b, eps); }
}  // namespace

TEST(MathUtil, ApproximatelyUsesRelativeAndTinyAbsoluteTolerance) {
  EXPECT_TRUE(Approximately(1.f, 1.f + 5e-7f));
  EXPECT_FALSE(Approximately(1.f, 1.f + 3e-6f));
  // A gap of 0.5 at a million is the same ratio, 5e-7, as the first case, so the tolerance has to
  // grow with the values.
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Approximately(0.f, 0.f));
  // Near zero the relative part shrinks to almost nothing, which leaves the absolute one: above
  // the smallest denormal but below 1e-30.
  EXPECT_FALSE(Approximately(0.f, 1e-30f));
  EXPECT_TRUE(Approximately(0.f, std::numeric_limits<float>::denorm_min()));
}

TEST(MathUtil, RoundHalfToEvenTable) {
  const struct {
    float in, out;
  } cases[] = {{0.5f, 0.f}, {1.5f, 2.f}, {2.5f, 2.f}, {3.5f, 4.f}, {-0.5f, 0.f}, {-2.5f, -2.f}, {2.4f, 2.f}, {2.6f, 3.f}};
  // Ties go to the even neighbour: 2.5 to 2, 3.5 to 4. For -0.5 the result may be negative zero,
  // which compares equal to 0.
  for (auto c : cases) EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
  EXPECT_EQ(RoundToInt(-3.5f), -4);
}

TEST(MathUtil, ScalarHelpers) {
  EXPECT_EQ(Clamp01(-1.f), 0.f);
  EXPECT_EQ(Clamp01(2.f), 1.f);
  EXPECT_EQ(Lerp(2.f, 4.f, 2.f), 4.f);
  // Unclamped, 2 + (4 - 2) * 2 = 6; Lerp above limits t to 1 and so stops at 4.
  EXPECT_EQ(LerpUnclamped(2.f, 4.f, 2.f), 6.f);
  EXPECT_EQ(MoveTowards(0.f, 1.f, 0.25f), 0.25f);
  EXPECT_EQ(MoveTowards(0.f, 1.f, 5.f), 1.f);
  EXPECT_EQ(MoveTowards(0.f, -1.f, 0.5f), -0.5f);
  // Equal ends leave no span to divide by, and the answer is 0.
  EXPECT_EQ(InverseLerp(2.f, 2.f, 3.f), 0.f);
  // 10 - 350 is -340, and the short way round is -340 + 360 = 20.
  EXPECT_NEAR(DeltaAngle(350.f, 10.f), 20.f, 1e-4f);
}

TEST(MathUtil, AxesAndEulerOrder) {
  // A positive turn about +y takes forward (+z) to the right (+x).
  ExpectVecNear(Euler(0, 90, 0) * vec3(0, 0, 1), vec3(1, 0, 0));
  // A positive turn about the right axis tips forward downwards.
  ExpectVecNear(Euler(90, 0, 0) * vec3(0, 0, 1), vec3(0, -1, 0));
  // z first, then x, then y: check against composing by hand.
  const quat q = Euler(30, 40, 50);
  // The rightmost factor acts on the vector first, so this product turns by z, then x, then y.
  const quat manual = AngleAxis(40, {0, 1, 0}) * AngleAxis(30, {1, 0, 0}) * AngleAxis(50, {0, 0, 1});
  ExpectVecNear(q * vec3(1, 2, 3), manual * vec3(1, 2, 3));
  ExpectVecNear(EulerAngles(q), vec3(30, 40, 50), 1e-3f);
  // Angles come back in [0, 360), so -10 is read as 350.
  ExpectVecNear(EulerAngles(Euler(-10, 0, 0)), vec3(350, 0, 0), 1e-3f);
}

TEST(MathUtil, LookRotationMapsForwardAndKeepsUp) {
  const quat q = LookRotation(vec3(1, 0, 0));
  ExpectVecNear(q * vec3(0, 0, 1), vec3(1, 0, 0));
  ExpectVecNear(q * vec3(0, 1, 0), vec3(0, 1, 0));
  ExpectVecNear(q * vec3(1, 0, 0), vec3(0, 0, -1));
  const quat down = LookRotation(vec3(0, -1, 0));  // up parallel to forward: still a valid rotation
  ExpectVecNear(down * vec3(0, 0, 1), vec3(0, -1, 0));
}

TEST(MathUtil, RotateTowardsAndSlerp) {
  const quat a = Identity(), b = Euler(0, 90, 0);
  EXPECT_NEAR(Angle(a, b), 90.f, 1e-3f);
  EXPECT_NEAR(Angle(a, RotateTowards(a, b, 30.f)), 30.f, 1e-3f);
  // A step of 200 is more than the 90 degrees available, so it must stop at b and not overshoot.
  EXPECT_NEAR(Angle(RotateTowards(a, b, 200.f), b), 0.f, 1e-3f);
  EXPECT_NEAR(Angle(a, Slerp(a, b, 0.5f)), 45.f, 1e-3f);
  // Opposite directions have a zero cross product and no single turning axis; any half turn that
  // lands on the target passes.
  ExpectVecNear(FromToRotation({0, 0, 1}, {0, 0, -1}) * vec3(0, 0, 1), vec3(0, 0, -1));
}

TEST(Random, SameSeedSameSequenceAndRanges) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());
  Random r(3);
  bool sawMin = false, sawNeg = false, sawPos = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(2, 5);
    EXPECT_GE(v, 2);
    // The int range leaves out its upper end, so only 2, 3 and 4 may appear, while the float range
    // below may include both ends.
    EXPECT_LT(v, 5);
    sawMin |= v == 2;
    const float f = r.Range(-1.f, 1.f);
    EXPECT_GE(f, -1.f);
    EXPECT_LE(f, 1.f);
    (r.Sign() < 0 ? sawNeg : sawPos) = true;
    const vec2 c = r.InsideUnitCircle();
    EXPECT_LE(c.x * c.x + c.y * c.y, 1.f);
  }
  EXPECT_TRUE(sawMin && sawNeg && sawPos);
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Random, PerlinNoiseStaysInUnitRangeAndIsSmooth) {
  float lo = 1.f, hi = 0.f;
  for (int i = 0; i < 4000; ++i) {
    // The walk crosses about 148 cells in x and 84 in y, enough to meet both low and high values.
    const float x = i * 0.037f, y = i * 0.021f;
    const float n = PerlinNoise(x, y);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
    EXPECT_NEAR(n, PerlinNoise(x + 1e-3f, y), 0.01f);
  }
  EXPECT_GE(lo, 0.f);
  EXPECT_LE(hi, 1.f);
  EXPECT_LT(lo, 0.3f);
  EXPECT_GT(hi, 0.7f);
  // Both coordinates are whole numbers, a lattice corner, where gradient noise is zero before it
  // is shifted to the middle of the unit range.
  EXPECT_NEAR(PerlinNoise(3.f, 7.f), 0.5f, 1e-6f);
}

TEST(MathUtil, EulerAnglesRoundTripNearTheLockAndBeyondOneTurn) {
  // Whatever angles come back, they must describe the same rotation.
  const vec3 cases[] = {{89.5f, 20.f, 30.f}, {-89.5f, 20.f, 30.f}, {89.99f, 10.f, 45.f}, {90.f, 30.f, 0.f},
                        {-90.f, 0.f, 60.f}, {45.f, -170.f, 200.f}, {0.f, 720.f + 15.f, -15.f}, {179.f, 1.f, 1.f}};
  for (const vec3& c : cases) {
    const quat q = Euler(c);
    const vec3 back = EulerAngles(q);
    // The rotations are compared, not the angles: (179, 1, 1) is the same turn as (1, 181, 181).
    EXPECT_LT(Angle(q, Euler(back)), 0.05f) << c.x << " " << c.y << " " << c.z;
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.f);
      // In float, a tiny negative angle plus 360 rounds to exactly 360, which this strict bound
      // rules out.
      EXPECT_LT(a, 360.f);
    }
  }
}

TEST(MathUtil, LookRotationTable) {
  const struct {
    vec3 forward, up;
  } cases[] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 1, 0}},  {{0, -3, 0}, {0, 1, 0}},
               {{1, 1, 0}, {0, 2, 0}},  {{0, 0, 5}, {1, 1, 0}},  {{0.001f, 1, 0}, {0, 1, 0}}};
  for (const auto& c : cases) {
    const quat q = LookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
    ExpectVecNear(q * vec3(0, 0, 1), glm::normalize(c.forward), 1e-4f);
    const vec3 upSeen = q * vec3(0, 1, 0);
    EXPECT_NEAR(glm::dot(upSeen, q * vec3(0, 0, 1)), 0.f, 1e-4f);
    // When forward is parallel to up, the up vector cannot choose a side, so its direction is
    // checked only for the other cases.
    if (glm::length(glm::cross(c.forward, c.up)) > 1e-3f) {
      EXPECT_GT(glm::dot(upSeen, c.up), 0.f);
    }
  }
  EXPECT_NEAR(Angle(LookRotation(vec3(0.f)), Identity()), 0.f, 1e-4f);  // nothing to look along
}

TEST(Random, IntRangeCoversTheWholeIntSpanAndNoiseTakesAnyCoordinate) {
  constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  Random r(7);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The span hi - lo is 2^32 - 1, which does not fit in an int, so the width needs a wider or
    // unsigned type.
    const int v = r.Range(lo, hi);
    EXPECT_LT(v, hi);
    (v < 0 ? negative : positive) = true;
  }
  EXPECT_TRUE(negative && positive);
  EXPECT_EQ(r.Range(hi - 1, hi), hi - 1);
  EXPECT_EQ(r.Range(lo, lo + 1), lo);
  EXPECT_EQ(r.Range(hi, lo), hi);  // empty: min

  // Far-off, negative and non-finite coordinates give values in range (and no overflow).
  for (float x : {-1e12f, -3.5f, 2147483647.f, 3e9f, 1e30f, std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    // Each odd value is tried on both axes, beside an ordinary 0.25 on the other.
    const float n = PerlinNoise(x, 0.25f), m = PerlinNoise(0.25f, x);
    EXPECT_GE(n, 0.f);
    EXPECT_LE(n, 1.f);
    EXPECT_GE(m, 0.f);
    EXPECT_LE(m, 1.f);
  }
  // The lattice repeats every 256 cells, so wrapping large coordinates keeps the same field.
  EXPECT_NEAR(PerlinNoise(-1000.3f, 5.7f), PerlinNoise(-1000.3f + 256.f * 4.f, 5.7f), 1e-3f);
}

TEST(Time, ScaleStopsForNegativeAndNanAndScalesTheGameClock) {
  engine::Time::Reset();
  // NaN compares false with everything, so a plain test for a scale below zero would let it
  // through.
  engine::Time::SetTimeScale(std::nanf(""));
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  engine::Time::SetTimeScale(-2.f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  engine::Time::SetTimeScale(0.5f);
  // 0.1 s of real time at scale 0.5 moves the game clock by 0.05 s, while the unscaled delta stays
  // 0.1.
  engine::Time::BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_EQ(engine::Time::FrameCount(), 1);
  engine::Time::Reset();
}
