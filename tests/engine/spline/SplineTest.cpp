#include "engine/spline/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/support/Expect.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {


// A quarter circle of radius r about the origin in the xz plane, from +z round to +x.
std::vector<SplinePoint> QuarterCircle(float r, int points) {
  std::vector<SplinePoint> out;
  for (int i = 0; i < points; ++i) {
    const float a = 0.5f * std::numbers::pi_v<float> * float(i) / float(points - 1);
    out.push_back({{r * std::sin(a), 0.f, r * std::cos(a)}, 2.f});
  }
  return out;
}

class SplineTest : public testing_support::SceneFixture {
 protected:
  Spline* Make(std::vector<SplinePoint> points, SplineType type = SplineType::Smooth) {
    return scene.CreateObject("spline")->AddComponent<Spline>(std::move(points), type);
  }
};

}  // namespace

TEST_F(SplineTest, StraightLengthIsExactForBothTypes) {
  // Unevenly spaced points on one line: the curve must stay on it and its length is the sum.
  const std::vector<SplinePoint> pts = {{{0, 0, 0}}, {{0, 0, 3}}, {{0, 0, 3.5f}}, {{0, 0, 20}}};
  for (SplineType type : {SplineType::Smooth, SplineType::Linear}) {
    Spline* s = Make(pts, type);
    EXPECT_NEAR(s->Length(), 20.0, 1e-4);
    EXPECT_NEAR(s->CalculateLength(0.0, 1.0), 20.f, 1e-4f);
    testing_support::ExpectVecNear(s->EvaluatePosition(0.25), {0, 0, 5});  // uniform in distance
    testing_support::ExpectVecNear(s->EvaluatePosition(0.5), {0, 0, 10});
  }
  // Along a diagonal with a climb, two points.
  Spline* d = Make({{{1, 2, 3}}, {{4, 6, 3}}});
  EXPECT_NEAR(d->Length(), 5.0, 1e-5);
}

TEST_F(SplineTest, QuarterCircleLengthAndShape) {
  const float r = 10.f;
  Spline* s = Make(QuarterCircle(r, 7));
  EXPECT_NEAR(s->Length(), std::numbers::pi * r / 2.0, 0.005);  // 0.03 %
  for (double p = 0.0; p <= 1.0; p += 0.05) EXPECT_NEAR(glm::length(s->EvaluatePosition(p)), r, 0.005f) << p;
  // The curve passes through its control points.
  testing_support::ExpectVecNear(s->GetPointPosition(3, Space::World), s->EvaluatePosition(s->PointPercent(3)), 1e-3f);
}

TEST_F(SplineTest, SampleFrameFollowsTheRoadAxes) {
  Spline* s = Make({{{0, 0, 0}, 4.f}, {{0, 0, 10}, 4.f}});
  const SplineSample a = s->Evaluate(0.5);
  testing_support::ExpectVecNear(a.forward, {0, 0, 1});
  testing_support::ExpectVecNear(a.up, {0, 1, 0});
  testing_support::ExpectVecNear(a.right, {1, 0, 0});
  EXPECT_FLOAT_EQ(a.size, 4.f);
  EXPECT_DOUBLE_EQ(a.percent, 0.5);
  EXPECT_FLOAT_EQ(a.distance, 5.f);

  // A ramp: up leans back to stay perpendicular to forward, right stays level.
  Spline* ramp = Make({{{0, 0, 0}}, {{0, 10, 10}}});
  const SplineSample b = ramp->Evaluate(0.3);
  EXPECT_NEAR(glm::dot(b.up, b.forward), 0.f, 1e-5f);
  EXPECT_GT(b.up.y, 0.f);
  testing_support::ExpectVecNear(b.right, {1, 0, 0});
  // Straight up: still an orthonormal frame.
  Spline* shaft = Make({{{0, 0, 0}}, {{0, 5, 0}}});
  const SplineSample c = shaft->Evaluate(0.5);
  EXPECT_NEAR(glm::dot(c.up, c.forward), 0.f, 1e-5f);
  EXPECT_NEAR(glm::length(c.right), 1.f, 1e-5f);
}

TEST_F(SplineTest, SizesInterpolateBetweenPoints) {
  Spline* s = Make({{{0, 0, 0}, 2.f}, {{0, 0, 10}, 6.f}}, SplineType::Linear);
  EXPECT_FLOAT_EQ(s->Evaluate(0.0).size, 2.f);
  EXPECT_NEAR(s->Evaluate(0.5).size, 4.f, 1e-5f);
  EXPECT_FLOAT_EQ(s->Evaluate(1.0).size, 6.f);
}

TEST_F(SplineTest, EqualPercentStepsAreEqualDistances) {
  // Points bunched at the start and spread at the end.
  Spline* s = Make({{{0, 0, 0}}, {{1, 0, 1}}, {{1.5f, 0, 2}}, {{8, 0, 12}}, {{20, 0, 14}}});
  const int n = 40;
  const double step = s->Length() / n;
  for (int i = 0; i < n; ++i) {
    const float chord = glm::length(s->EvaluatePosition(double(i + 1) / n) - s->EvaluatePosition(double(i) / n));
    EXPECT_NEAR(chord, step, step * 0.01) << i;
  }
}

TEST_F(SplineTest, TravelAndLengthRoundTrip) {
  Spline* s = Make(QuarterCircle(10.f, 5));
  struct Case {
    double from;
    float distance;
  };
  for (const Case& c : {Case{0.0, 3.f}, Case{0.2, 7.5f}, Case{0.5, 0.01f}, Case{0.9, 1.f}}) {
    const double to = s->Travel(c.from, c.distance);
    EXPECT_NEAR(s->CalculateLength(c.from, to), c.distance, 1e-4f);
    EXPECT_NEAR(s->CalculateLength(to, c.from), c.distance, 1e-4f);  // order does not matter
    EXPECT_NEAR(s->Travel(to, c.distance, SplineDirection::Backward), c.from, 1e-9);
  }
}

TEST_F(SplineTest, TravelAndEvaluateClampAtTheEnds) {
  Spline* s = Make({{{0, 0, 0}}, {{0, 0, 10}}});
  EXPECT_DOUBLE_EQ(s->Travel(0.9, 100.f), 1.0);
  EXPECT_DOUBLE_EQ(s->Travel(0.1, 100.f, SplineDirection::Backward), 0.0);
  EXPECT_NEAR(s->Travel(0.5, -2.f), 0.3, 1e-9);  // a negative distance goes back
  testing_support::ExpectVecNear(s->EvaluatePosition(-0.5), {0, 0, 0});
  testing_support::ExpectVecNear(s->EvaluatePosition(1.5), {0, 0, 10});
  EXPECT_FLOAT_EQ(s->CalculateLength(-1.0, 2.0), 10.f);
}

TEST_F(SplineTest, ProjectionRoundTrip) {
  Spline* s = Make(QuarterCircle(10.f, 6));
  for (double p = 0.0; p <= 1.0; p += 0.1) {
    const SplineSample e = s->Evaluate(p);
    EXPECT_NEAR(s->Project(e.position).percent, p, 1e-5) << p;
    // Beside the road at the same spot (0.5 m off, either side) still projects back to it.
    EXPECT_NEAR(s->Project(e.position + e.right * 0.5f).percent, p, 1e-4) << p;
    EXPECT_NEAR(s->Project(e.position - e.right * 0.5f + vec3(0, 2, 0)).percent, p, 1e-4) << p;
  }
  // Beyond the ends.
  EXPECT_DOUBLE_EQ(s->Project({-3, 0, 15}).percent, 0.0);
  EXPECT_DOUBLE_EQ(s->Project({15, 0, -3}).percent, 1.0);
  // Restricted to a range.
  EXPECT_NEAR(s->Project(s->EvaluatePosition(0.9), 0.0, 0.5).percent, 0.5, 1e-6);
}

TEST_F(SplineTest, OwnerTransformMovesTheSamples) {
  Spline* s = Make({{{0, 0, 0}, 2.f}, {{0, 0, 10}, 2.f}});
  const auto before = s->Version();
  EXPECT_EQ(s->Version(), before);  // no change, no rebuild
  s->transform().SetPosition({5, 1, 0});
  s->transform().SetRotation(Euler(0, 90, 0));  // local +z now points along world +x
  const SplineSample a = s->Evaluate(1.0);
  EXPECT_GT(s->Version(), before);
  testing_support::ExpectVecNear(a.position, {15, 1, 0});
  testing_support::ExpectVecNear(a.forward, {1, 0, 0});
  testing_support::ExpectVecNear(a.right, {0, 0, -1});
  EXPECT_NEAR(s->Length(), 10.0, 1e-5);
  // A parent's move reaches the spline too.
  auto* parent = scene.CreateObject("parent");
  s->transform().SetParent(&parent->transform());
  parent->transform().SetPosition({0, 0, 100});
  testing_support::ExpectVecNear(s->EvaluatePosition(0.0), {5, 1, 100});
  // Scale stretches the length but leaves the sizes alone.
  parent->transform().SetLocalScale(vec3(2.f));
  EXPECT_NEAR(s->Length(), 20.0, 1e-4);
  EXPECT_FLOAT_EQ(s->Evaluate(0.5).size, 2.f);
}

TEST_F(SplineTest, EditingPointsRebuilds) {
  Spline* s = Make({{{0, 0, 0}}, {{0, 0, 10}}});
  s->transform().SetPosition({0, 0, 50});
  EXPECT_NEAR(s->Length(), 10.0, 1e-5);
  const auto v = s->Version();

  s->SetPoint(1, {{0, 0, 14}, 3.f});
  EXPECT_NEAR(s->Length(), 14.0, 1e-5);
  EXPECT_GT(s->Version(), v);
  EXPECT_FLOAT_EQ(s->Evaluate(1.0).size, 3.f);

  // The last point moved to a world position, as a stretched road does.
  s->SetPointPosition(s->PointCount() - 1, {0, 0, 70}, Space::World);
  testing_support::ExpectVecNear(s->GetPoint(1).position, {0, 0, 20});
  testing_support::ExpectVecNear(s->EvaluatePosition(1.0), {0, 0, 70});
  EXPECT_NEAR(s->Length(), 20.0, 1e-5);

  s->AddPoint({{0, 0, 30}});
  EXPECT_NEAR(s->Length(), 30.0, 1e-4);
  s->RemovePoint(0);
  EXPECT_NEAR(s->Length(), 10.0, 1e-4);
  s->SetType(SplineType::Linear);
  EXPECT_EQ(s->Type(), SplineType::Linear);
}

TEST_F(SplineTest, DegenerateSplinesAnswerSafely) {
  testing_support::LogCapture quiet;
  Spline* none = Make({});
  none->transform().SetPosition({1, 2, 3});
  EXPECT_EQ(none->Length(), 0.0);
  testing_support::ExpectVecNear(none->Evaluate(0.5).position, {1, 2, 3});
  EXPECT_DOUBLE_EQ(none->Travel(0.3, 5.f), 0.3);
  EXPECT_DOUBLE_EQ(none->Project({9, 9, 9}).percent, 0.0);

  Spline* one = Make({{{4, 0, 0}, 3.f}});
  one->transform().SetRotation(Euler(0, -90, 0));
  const SplineSample s = one->Evaluate(1.0);
  testing_support::ExpectVecNear(s.position, one->transform().TransformPoint({4, 0, 0}));
  testing_support::ExpectVecNear(s.forward, {-1, 0, 0});  // the owner's forward
  EXPECT_FLOAT_EQ(s.size, 3.f);

  Spline* same = Make({{{0, 0, 5}}, {{0, 0, 5}}, {{0, 0, 5}}});
  EXPECT_EQ(same->Length(), 0.0);
  testing_support::ExpectVecNear(same->Evaluate(0.7).position, {0, 0, 5});
  EXPECT_DOUBLE_EQ(same->Travel(0.0, 5.f), 0.0);

  // Coincident neighbours inside a longer spline do not break the rest of it.
  Spline* dup = Make({{{0, 0, 0}}, {{0, 0, 5}}, {{0, 0, 5}}, {{0, 0, 10}}});
  EXPECT_NEAR(dup->Length(), 10.0, 1e-4);
  testing_support::ExpectVecNear(dup->Evaluate(0.75).forward, {0, 0, 1});
}

TEST_F(SplineTest, NonFinitePointsAreRefused) {
  testing_support::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  Spline* s = Make({{{0, 0, 0}}, {{0, nan, 5}}, {{0, 0, 10}}});
  EXPECT_EQ(s->PointCount(), 2u);
  s->SetPoint(1, {{0, 0, inf}});
  s->SetPointSize(0, nan);
  s->AddPoint({{inf, 0, 0}});
  EXPECT_EQ(s->PointCount(), 2u);
  EXPECT_NEAR(s->Length(), 10.0, 1e-5);
  EXPECT_FLOAT_EQ(s->GetPoint(0).size, 1.f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
  EXPECT_TRUE(log.Contains("non-finite"));
}

// Coincident points at either end (the pre-ending road moves its last point, possibly onto the one
// before) must not turn the end samples to face the owner's forward: the road still runs along +x.
TEST_F(SplineTest, CoincidentEndPointsKeepTheCurvesDirection) {
  for (SplineType type : {SplineType::Smooth, SplineType::Linear}) {
    Spline* tail = Make({{{0, 0, 0}}, {{5, 0, 0}}, {{10, 0, 0}}, {{10, 0, 0}}}, type);
    EXPECT_NEAR(tail->Length(), 10.0, 1e-4);
    testing_support::ExpectVecNear(tail->Evaluate(1.0).forward, {1, 0, 0});
    testing_support::ExpectVecNear(tail->Evaluate(1.0).right, {0, 0, -1});
    testing_support::ExpectVecNear(tail->Project({20, 0, 3}).forward, {1, 0, 0});
    Spline* head = Make({{{0, 0, 0}}, {{0, 0, 0}}, {{5, 0, 0}}, {{10, 0, 0}}}, type);
    testing_support::ExpectVecNear(head->Evaluate(0.0).forward, {1, 0, 0});
    testing_support::ExpectVecNear(head->Project({-20, 0, 3}).forward, {1, 0, 0});
  }
}

// Broken numbers in queries: a NaN percent reads as the start, a NaN distance travels nowhere, an
// endless one runs to the end; nothing answers NaN.
TEST_F(SplineTest, NonFiniteQueryArgumentsGiveFiniteAnswers) {
  Spline* s = Make({{{0, 0, 0}}, {{0, 0, 10}}});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const float fnan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  EXPECT_DOUBLE_EQ(s->Travel(0.4, fnan), 0.4);
  EXPECT_NEAR(s->Travel(nan, 2.f), 0.2, 1e-7);
  EXPECT_DOUBLE_EQ(s->Travel(0.4, inf), 1.0);
  EXPECT_DOUBLE_EQ(s->Travel(0.4, -inf), 0.0);
  const SplineSample e = s->Evaluate(nan);
  EXPECT_DOUBLE_EQ(e.percent, 0.0);
  testing_support::ExpectVecNear(e.position, {0, 0, 0});
  EXPECT_FLOAT_EQ(s->CalculateLength(nan, 0.5), 5.f);
  EXPECT_DOUBLE_EQ(s->PercentToDistance(nan), 0.0);
  EXPECT_DOUBLE_EQ(s->DistanceToPercent(nan), 0.0);
  const SplineSample p = s->Project({0, 0, 4}, nan, nan);
  EXPECT_TRUE(std::isfinite(p.percent));
  const SplineSample q = s->Project({0, fnan, 4});
  EXPECT_TRUE(std::isfinite(q.percent));
  EXPECT_TRUE(std::isfinite(q.position.z));
}

// Very short pieces among long ones, and a road far from the origin.
TEST_F(SplineTest, ShortSegmentsAndFarCoordinatesKeepLengthTravelAndProjection) {
  Spline* s = Make({{{0, 0, 0}}, {{0, 0, 10}}, {{0, 0, 10.001f}}, {{0, 0, 20}}}, SplineType::Linear);
  EXPECT_NEAR(s->Length(), 20.0, 1e-4);
  EXPECT_NEAR(s->Travel(0.0, 10.0005f), 10.0005 / 20.0, 1e-5);
  EXPECT_NEAR(s->Project({1, 0, 10.0005f}).distance, 10.0005f, 1e-3f);

  Spline* far = Make({{{0, 0, 0}}, {{0, 0, 100}}, {{0, 0, 200}}});
  far->transform().SetPosition({50000, 0, 50000});
  EXPECT_NEAR(far->Length(), 200.0, 0.05);
  const double half = far->Travel(0.0, 100.f);
  EXPECT_NEAR(far->Evaluate(half).position.z, 50100.f, 0.05f);
  EXPECT_NEAR(far->Project({50003, 0, 50150}).percent, 0.75, 1e-3);
}
