/*
 * Checks spline roads on small shapes whose answers can be worked out by hand: a straight line, a
 * road of zero length and a quarter circle. The fixture's helper builds each road from points that
 * carry a position and a width. The last test hands two such roads to a RoadManager, and its
 * PositionRoads has to join them before any joined position is read.
 */
#include "game/runner/roads/GenericSplineRoad.h"

#include <gtest/gtest.h>

#include "game/runner/RoadManager.h"
#include "tests/support/Expect.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::vec3;

namespace {

void ExpectVecNear(const vec3& a, const vec3& b, float eps = 1e-3f) { testing_support::ExpectVecNear(a, b, eps); }

class SplineRoadTest : public testing_support::SceneFixture {
 protected:
  // The spline is assigned before Initialize so that the road already has its shape when it sets
  // itself up. The scene creates the object, so the returned pointer is only borrowed.
  GenericSplineRoad* MakeRoad(std::vector<engine::SplinePoint> points, engine::SceneObject* parent = nullptr) {
    auto* obj = scene.CreateObject("road", parent);
    auto* spline = obj->AddComponent<engine::Spline>(std::move(points));
    obj->AddComponent<engine::SplineMesh>();
    auto* road = obj->AddComponent<GenericSplineRoad>();
    road->roadSpline = spline;
    road->Initialize();
    return road;
  }
};

}  // namespace

TEST_F(SplineRoadTest, PointsAtTheEndsBeyondAndNegative) {
  GenericSplineRoad* road = MakeRoad({{{0, 0, 0}, 4.f}, {{0, 0, 20}, 4.f}});
  const float length = road->GetLength(0.f);
  EXPECT_NEAR(length, 20.f, 1e-3f);
  ExpectVecNear(road->GetPoint(0.f, 0.f).Position(), road->GetEntryPoint().Position());
  ExpectVecNear(road->GetPoint(length, 0.f).Position(), road->GetExitPoint().Position());
  const RoadPoint beyond = road->GetPoint(35.f, 0.f);
  ExpectVecNear(beyond.Position(), {0, 0, 20});
  EXPECT_FLOAT_EQ(beyond.SplineDistance(), 35.f);  // the asked distance is kept
  ExpectVecNear(road->GetPoint(-5.f, 0.f).Position(), {0, 0, 0});
  // The offset counts in half widths: on a road 4 wide, offset 1 lies 4 / 2 = 2 to the side at +x,
  // and offset -1 lies on the other edge.
  ExpectVecNear(road->GetPoint(10.f, 1.f).Position(), {2, 0, 10});
  ExpectVecNear(road->GetPoint(10.f, -1.f).Position(), {-2, 0, 10});
  // The asked position is 3 to the side and 2 above the road, and only its progress along z
  // survives in the answer.
  const RoadPoint closest = road->GetClosestPoint({3, 2, 7});
  ExpectVecNear(closest.Position(), {0, 0, 7});
  EXPECT_NEAR(closest.SplineDistance(), 7.f, 1e-2f);
  // The surface mesh follows the widths.
  const auto& mesh = road->RoadSplineMesh()->Mesh();
  ASSERT_FALSE(mesh.positions.empty());
  const engine::Bounds b = mesh.ComputeBounds();
  EXPECT_NEAR(b.Size().x, 4.f, 1e-3f);
}

TEST_F(SplineRoadTest, ZeroLengthRoadAnswersItsEntryPoint) {
  GenericSplineRoad* road = MakeRoad({{{1, 0, 1}, 4.f}, {{1, 0, 1}, 4.f}});
  EXPECT_EQ(road->GetLength(0.f), 0.f);
  // Offset 1 would normally move the point half a width sideways. Here it must not, whatever the
  // distance.
  for (float d : {0.f, 5.f, -3.f}) ExpectVecNear(road->GetPoint(d, 1.f).Position(), road->GetEntryPoint().Position());
}

TEST_F(SplineRoadTest, CurvedPieceThenStraightPieceAreLaidEndToEnd) {
  auto* roads = scene.CreateObject("Roads");
  auto* manager = roads->AddComponent<RoadManager>();
  // A quarter turn to the right, radius 10: it ends at (10, 0, 10) facing +x.
  std::vector<engine::SplinePoint> arc;
  for (int i = 0; i <= 8; ++i) {
    // The angle goes from zero to a quarter circle in eight steps, so i = 0 gives (0, 0, 0) and i
    // = 8 gives (10, 0, 10).
    const float a = 3.14159265f * 0.5f * i / 8.f;
    arc.push_back({{10.f - 10.f * std::cos(a), 0.f, 10.f * std::sin(a)}, 6.f});
  }
  MakeRoad(arc, roads);
  // This piece is made at the origin along +z. PositionRoads has to move and turn it to the end of
  // the arc for the checks below to hold.
  MakeRoad({{{0, 0, 0}, 6.f}, {{0, 0, 10}, 6.f}}, roads);
  manager->OnInitialize();
  manager->PositionRoads();
  const RoadPoint entry = manager->Roads[1]->GetEntryPoint();
  ExpectVecNear(entry.Position(), {10, 0, 10}, 0.05f);
  ExpectVecNear(entry.Forward(), {1, 0, 0}, 0.05f);
  const float first = manager->Roads[0]->GetLength(0.f);
  // A quarter circle of radius 10 is about 15.71 long. Even straight chords between the nine
  // points add up to about 15.68, well inside the tolerance.
  EXPECT_NEAR(first, 3.14159265f * 5.f, 0.1f);
  ExpectVecNear(manager->GetRoadPoint(first + 5.f, 0.f).Position(), {15, 0, 10}, 0.05f);
  EXPECT_NEAR(manager->TotalRoadLength(), first + 10.f, 1e-3f);
}
