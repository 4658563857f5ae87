/*
 * Checks how a RoadManager joins the road pieces under its object into one level-long road, and
 * how the ending area and its closing sequence behave. Pieces must be added as children before
 * OnInitialize collects them, and PositionRoads then lays them end to end. Most expectations turn
 * a distance along the whole level into a piece, a distance on that piece and a world position, or
 * go the other way.
 */
#include "game/runner/RoadManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/ending/CenteredEndingArea.h"
#include "game/runner/RunnerLevel.h"
#include "tests/support/Expect.h"
#include "tests/game/runner/StraightRoad.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::vec3;

namespace {


class RoadManagerTest : public testing_support::SceneFixture {
 protected:
  // Pieces run along z in the order of the list. With the default width of 4, offsets of -1 and 1
  // are the road edges at x = -2 and x = 2.
  RoadManager* MakeManager(std::initializer_list<float> lengths, float width = 4.f) {
    auto* obj = scene.CreateObject("Roads");
    auto* manager = obj->AddComponent<RoadManager>();
    for (float length : lengths) testing_support::AddStraightRoad(scene, obj, length, width);
    manager->OnInitialize();
    manager->PositionRoads();
    return manager;
  }
};

}  // namespace

TEST_F(RoadManagerTest, TwoPiecesOfTenAndTwenty) {
  RoadManager* m = MakeManager({10.f, 20.f});
  ASSERT_EQ(m->Roads.size(), 2u);
  EXPECT_FLOAT_EQ(m->TotalRoadLength(), 30.f);

  // The first piece takes up 10 of the 15, which leaves 5 on the second.
  const RoadPoint p15 = m->GetRoadPoint(15.f, 0.f);
  EXPECT_EQ(p15.Road(), m->Roads[1]);
  EXPECT_FLOAT_EQ(p15.SplineDistance(), 5.f);
  testing_support::ExpectVecNear(p15.Position(), {0, 0, 15});
  // Distances at or past the end stay on the last piece at its end, so 45 gives the same point as
  // 30.
  for (float d : {30.f, 45.f}) {
    const RoadPoint end = m->GetRoadPoint(d, 0.f);
    EXPECT_EQ(end.Road(), m->Roads[1]) << d;
    testing_support::ExpectVecNear(end.Position(), {0, 0, 30});
  }
  // This overload ignores the sign of the distance: -15 finds the same point as 15.
  testing_support::ExpectVecNear(m->GetRoadPoint(-15.f, 0.f).Position(), p15.Position());
  // A distance on a boundary belongs to the piece that starts there.
  const RoadPoint boundary = m->GetRoadPoint(10.f, 0.f);
  EXPECT_EQ(boundary.Road(), m->Roads[1]);
  EXPECT_FLOAT_EQ(boundary.SplineDistance(), 0.f);

  // The -1 values show that both outputs are really written; for a null road they become 0 instead
  // of keeping the earlier 10 and 30.
  float start = -1.f, end = -1.f;
  m->GetStartEndDistanceForRoad(m->Roads[1], start, end);
  EXPECT_FLOAT_EQ(start, 10.f);
  EXPECT_FLOAT_EQ(end, 30.f);
  m->GetStartEndDistanceForRoad(nullptr, start, end);
  EXPECT_FLOAT_EQ(start, 0.f);
  EXPECT_FLOAT_EQ(end, 0.f);

  RoadBase* road = nullptr;
  float roadDistance = 0.f, roadOffset = 0.f;
  // 35 - 10 leaves 25, which is held to the piece's length of 20. The offset passes through
  // unchanged.
  m->GetRoadPoint(35.f, 0.5f, road, roadDistance, roadOffset);
  EXPECT_EQ(road, m->Roads[1]);
  EXPECT_FLOAT_EQ(roadDistance, 20.f);
  EXPECT_FLOAT_EQ(roadOffset, 0.5f);
  m->GetRoadPoint(10.f, 0.f, road, roadDistance, roadOffset);
  EXPECT_EQ(road, m->Roads[1]);
  EXPECT_FLOAT_EQ(roadDistance, 0.f);
  // Unlike the overload that returns a point, this one holds negative distances at the level
  // start: -3 gives 0 on the first piece, not 3.
  m->GetRoadPoint(-3.f, 0.f, road, roadDistance, roadOffset);
  EXPECT_EQ(road, m->Roads[0]);
  EXPECT_FLOAT_EQ(roadDistance, 0.f);

  // Pieces answer level-wide distances through the manager.
  EXPECT_EQ(m->Roads[1]->NetRoadDistanceRequest(p15).value_or(-1.f), 15.f);
  EXPECT_EQ(m->Roads[0]->NextRoad(), m->Roads[1]);
  EXPECT_EQ(m->Roads[1]->NextRoad(), nullptr);
  EXPECT_TRUE(m->Roads[0]->IsInitialized());
}

TEST_F(RoadManagerTest, OffsetsAndMidPosition) {
  RoadManager* m = MakeManager({10.f}, 4.f);
  const RoadPoint right = m->GetRoadPoint(5.f, 1.f);
  const RoadPoint left = m->GetRoadPoint(5.f, -1.f);
  testing_support::ExpectVecNear(right.Position(), {2, 0, 5});
  testing_support::ExpectVecNear(left.Position(), {-2, 0, 5});
  testing_support::ExpectVecNear(right.Right(), {1, 0, 0});
  testing_support::ExpectVecNear(right.GetMidPosition(1.f), {0, 0, 5});
  // Offset 0.5 puts the point at x = 1, half of the half width 2. The edges are taken 2 to each
  // side of the point itself, giving x = -1 and x = 3, while GetMidPosition needs the same offset
  // to get back to the centre.
  const RoadPoint half = m->GetRoadPoint(5.f, 0.5f);
  testing_support::ExpectVecNear(half.GetMidPosition(0.5f), {0, 0, 5});
  testing_support::ExpectVecNear(half.GetLeftEdgePosition(), {-1, 0, 5});
  testing_support::ExpectVecNear(half.GetRightEdgePosition(), {3, 0, 5});
}

TEST_F(RoadManagerTest, PieceAfterATurnStartsAtItsExitFacingItsDirection) {
  auto* obj = scene.CreateObject("Roads");
  auto* m = obj->AddComponent<RoadManager>();
  testing_support::AddStraightRoad(scene, obj, 10.f, 4.f, 90.f);  // turns right at its end
  testing_support::AddStraightRoad(scene, obj, 5.f, 4.f);
  m->OnInitialize();
  m->PositionRoads();
  const RoadPoint entry = m->Roads[1]->GetEntryPoint();
  testing_support::ExpectVecNear(entry.Position(), {0, 0, 10});
  testing_support::ExpectVecNear(entry.Forward(), {1, 0, 0});
  // 12 is 2 past the turn, so the point moves 2 along x while z stays at 10.
  testing_support::ExpectVecNear(m->GetRoadPoint(12.f, 0.f).Position(), {2, 0, 10});

  // The position lies 3 along the second piece, so the level distance is 10 + 3 = 13. It is also 1
  // above and 0.5 beside the centre line, yet the sample reports offset 0.
  const auto sample = m->GetClosestLevelSample({3, 1, 10.5f});
  EXPECT_EQ(sample.Road, m->Roads[1]);
  EXPECT_NEAR(sample.TotalDistance, 13.f, 1e-4f);
  EXPECT_NEAR(sample.Distance, 3.f, 1e-4f);
  EXPECT_EQ(sample.Offset, 0.f);
}

TEST_F(RoadManagerTest, EmptyManagerAndChildrenWithoutRoads) {
  auto* obj = scene.CreateObject("Roads");
  auto* m = obj->AddComponent<RoadManager>();
  m->OnInitialize();
  // With no pieces the total is 0 and lookups return a null road, so callers have to check for it.
  EXPECT_EQ(m->TotalRoadLength(), 0.f);
  EXPECT_EQ(m->GetRoadPoint(5.f, 0.f).Road(), nullptr);
  EXPECT_EQ(m->GetClosestLevelSample({1, 2, 3}).Road, nullptr);
  // Adding a piece later is seen: a zero total is never trusted as a cache.
  testing_support::AddStraightRoad(scene, obj, 7.f, 4.f);
  // A child without a road component is passed over: three children give two roads and a total of
  // 7 + 3 = 10.
  scene.CreateObject("not a road", obj);
  testing_support::AddStraightRoad(scene, obj, 3.f, 4.f);
  m->OnInitialize();
  EXPECT_EQ(m->Roads.size(), 2u);
  EXPECT_FLOAT_EQ(m->TotalRoadLength(), 10.f);
}

TEST_F(RoadManagerTest, RebuiltPieceRelaysAndReportsLengths) {
  RoadManager* m = MakeManager({10.f, 20.f});
  EXPECT_FLOAT_EQ(m->TotalRoadLength(), 30.f);
  std::vector<std::pair<float, float>> seen;
  auto sub = m->OnRoadRebuilt.Subscribe([&](float a, float b) { seen.emplace_back(a, b); });
  // Changing the field alone does not announce anything; RoadRebuild does. The event carries the
  // level's total before and after, 10 + 20 = 30 and 15 + 20 = 35, and the next piece has moved to
  // z = 15 without another PositionRoads call here.
  static_cast<testing_support::StraightRoad*>(m->Roads[0])->length = 15.f;
  m->Roads[0]->RoadRebuild();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0].first, 30.f);
  EXPECT_FLOAT_EQ(seen[0].second, 35.f);
  testing_support::ExpectVecNear(m->Roads[1]->GetEntryPoint().Position(), {0, 0, 15});
}

TEST_F(RoadManagerTest, CenteredEndingAreaNarrowsToTheCentre) {
  auto* obj = scene.CreateObject("Roads");
  auto* m = obj->AddComponent<RoadManager>();
  auto* areaObj = scene.CreateObject("Ending", obj);
  auto* area = areaObj->AddComponent<CenteredEndingArea>();
  auto* startPoint = scene.CreateObject("start", areaObj);
  auto* finishPoint = scene.CreateObject("finish", areaObj);
  // The distance between the two points is the area's length, here 10.
  finishPoint->transform().SetLocalPosition({0, 0, 10});
  area->movementStartPoint = &startPoint->transform();
  area->movementFinishPoint = &finishPoint->transform();
  area->roadWidth = 4.f;
  m->OnInitialize();
  EXPECT_EQ(m->EndingRoad(), area);

  // The width shrinks in step with the distance, 4 x (1 - 5 / 10) = 2 halfway, and stops at 0.01
  // so it never reaches zero at the finish. An offset of 1 is half that width from the centre, 1
  // and 0.005. At -3 the position and width are those of the start, but SplineDistance still
  // reports the -3 asked for.
  const struct {
    float distance, offset;
    vec3 position;
    float width;
  } cases[] = {
      {5.f, 1.f, {1, 0, 5}, 2.f},
      {10.f, 1.f, {0.005f, 0, 10}, 0.01f},
      {-3.f, 0.f, {0, 0, 0}, 4.f},
      {5.f, 3.f, {1, 0, 5}, 2.f},  // offsets beyond the edge count as the edge
  };
  for (const auto& c : cases) {
    const RoadPoint p = area->GetPoint(c.distance, c.offset);
    testing_support::ExpectVecNear(p.Position(), c.position);
    EXPECT_NEAR(p.RoadWidth(), c.width, 1e-5f);
    EXPECT_FLOAT_EQ(p.SplineDistance(), c.distance);
  }
  // The closest point is the start of the area, even though this position lies level with its
  // middle.
  testing_support::ExpectVecNear(area->GetClosestPoint({5, 5, 5}).Position(), {0, 0, 0});
  EXPECT_EQ(area->GetExitPoint().Road(), nullptr);
  EXPECT_FLOAT_EQ(area->GetLength(0.f), 10.f);
}

TEST_F(RoadManagerTest, EndingSequenceCallbackRunsBeforeSubscribersWhileStillActive) {
  auto* obj = scene.CreateObject("Level");
  auto* level = obj->AddComponent<RunnerLevel>();
  auto* roads = scene.CreateObject("Roads", obj);
  // The manager must be assigned and the ending area placed under it before Initialize, so that
  // the level can find the area.
  level->roadManager = roads->AddComponent<RoadManager>();
  auto* areaObj = scene.CreateObject("Ending", roads);
  auto* area = areaObj->AddComponent<CenteredEndingArea>();
  level->Initialize();

  std::vector<std::string> order;
  auto sub = area->OnEndingAnimationFinished.Subscribe(
      [&] { order.push_back(area->IsEndingAnimationActive() ? "event(active)" : "event(idle)"); });
  level->PlayEndingSequence(
      [&] { order.push_back(area->IsEndingAnimationActive() ? "callback(active)" : "callback(idle)"); });
  EXPECT_TRUE(area->IsEndingAnimationActive());
  Step(30);  // half a second
  EXPECT_TRUE(order.empty());
  // Together with the first 30 frames this makes 61, just over one second. Both handlers have then
  // run, callback first, and each still saw the animation as active; it goes idle only after them.
  Step(31);
  EXPECT_EQ(order, (std::vector<std::string>{"callback(active)", "event(active)"}));
  EXPECT_FALSE(area->IsEndingAnimationActive());

  // A level without an ending area finishes at once.
  auto* bare = scene.CreateObject("Bare")->AddComponent<RunnerLevel>();
  bool finished = false;
  // This level has no road manager and no frame is stepped before the check, so the callback has
  // to run inside the call itself.
  bare->PlayEndingSequence([&] { finished = true; });
  EXPECT_TRUE(finished);
}
