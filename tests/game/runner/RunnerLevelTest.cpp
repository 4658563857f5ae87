/*
 * Builds a small runner level in code and checks how it runs its managers, places objects on the
 * road and lines the road with scenery. The fixture makes a level whose road manager owns one
 * straight road, 100 long and 4 wide, and leaves initialising to the tests. Initialize gathers the
 * managers among the level's children, and state changes, refreshes and attacker stats then go
 * through that list in order. Placement turns a road distance and sideways offset into a position,
 * and the mover animates that offset. Tests that alter the road run the road manager's
 * OnInitialize again so that it takes in the new shape.
 */
#include "game/runner/RunnerLevel.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"
#include "engine/tween/TweenSystem.h"
#include "game/runner/EnvironmentManager.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "game/runner/RunnerLevelObjectTransformMover.h"
#include "tests/game/runner/StraightRoad.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::vec3;

namespace {

// Plays both roles, level manager and attacker container. Instances write into one shared list, so
// a test sees the order across managers as well as the count for one of them.
struct CountingManager : RunnerLevelManagerBase, IAttackerContainerManager {
  int initialised = 0, activeChanges = 0, refreshes = 0;
  std::vector<std::string>* calls = nullptr;
  std::string name;
  void OnInitialize() override { ++initialised; }
  void OnActiveStateChanged(bool) override { ++activeChanges; }
  void OnLevelRefresh(RunnerLevel*) override { ++refreshes; }
  void SetAttackersBaseStats(float p, float, float) override { Say("base", p); }
  void SetAttackersUpgradeStats(float p, float, float) override { Say("upgrade", p); }
  void SetAttackersGateStats(const MathGateTypeBase*, float f) override { Say("gate", f); }
  void MainPlayerDistanceUpdated(const vec3&, float d) override { Say("distance", d); }
  void SetAttackersVisualLevel(int level) override { Say("visual", static_cast<float>(level)); }
  void Say(const char* what, float v) {
    // The cast to int keeps entries short: a base power of 5 from manager a reads "a:base:5",
    // without decimals.
    if (calls) calls->push_back(name + ":" + what + ":" + std::to_string(static_cast<int>(v)));
  }
};
// Has a type of its own and no attacker role, so a lookup by type can tell it from the counting
// manager.
struct OtherManager : RunnerLevelManagerBase {
  void OnInitialize() override {}
  void OnActiveStateChanged(bool) override {}
  void OnLevelRefresh(RunnerLevel*) override {}
};

class RunnerLevelTest : public testing_support::SceneFixture {
 protected:
  RunnerLevelTest() {
    root = scene.CreateObject("Level");
    level = root->AddComponent<RunnerLevel>();
    auto* roads = scene.CreateObject("Roads", root);
    // The level's field is set by hand, and the same manager is also a child of the level; the
    // lookup test depends on telling these two routes apart.
    level->roadManager = roads->AddComponent<RoadManager>();
    testing_support::AddStraightRoad(scene, roads, 100.f, 4.f);
  }
  CountingManager* AddManager(const std::string& name) {
    auto* m = scene.CreateObject(name, root)->AddComponent<CountingManager>();
    m->name = name;
    m->calls = &calls;
    return m;
  }
  engine::SceneObject* root;
  RunnerLevel* level;
  std::vector<std::string> calls;  // what the counting managers were told, in order
};

}  // namespace

TEST_F(RunnerLevelTest, DisabledManagerIsListedAndHearsStatesButIsNeverInitialised) {
  auto* a = AddManager("a");
  scene.CreateObject("plain", root);  // no manager: skipped
  auto* b = AddManager("b");
  // Disabled before Initialize, which is the moment when enabled managers get initialised.
  b->SetEnabled(false);
  level->Initialize();
  const auto managers = level->GetManagers();
  ASSERT_EQ(managers.size(), 3u);
  // The road manager leads the list, and the others follow in the order of the level's children.
  EXPECT_EQ(managers[0], level->roadManager);
  EXPECT_EQ(managers[1], a);
  EXPECT_EQ(managers[2], b);
  EXPECT_EQ(a->initialised, 1);
  EXPECT_EQ(b->initialised, 0);
  EXPECT_FALSE(b->IsInitialized());
  EXPECT_TRUE(level->roadManager->IsInitialized());
  level->SetActiveState(true);
  // Repeating the current state is not a change, so the managers hear of it once.
  level->SetActiveState(true);
  EXPECT_EQ(a->activeChanges, 1);
  EXPECT_EQ(b->activeChanges, 1);
  level->RefreshLevel();
  EXPECT_EQ(b->refreshes, 1);

  // Stats fan out to every attacker container in list order, arguments unchanged.
  level->UpdateAttackerContainerManagerBaseStats(5, 0, 0);
  level->UpdateAttackerContainerManagersTurretVisualLevel(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:base:5", "b:base:5", "a:visual:2", "b:visual:2"}));
}

TEST_F(RunnerLevelTest, GetManagerLooksAmongChildrenOnlyAndCaches) {
  EXPECT_EQ(level->GetManager<RoadManager>(), level->roadManager);  // it is a child here
  auto* other = scene.CreateObject("other", root)->AddComponent<OtherManager>();
  EXPECT_EQ(level->GetManager<OtherManager>(), other);
  EXPECT_EQ(level->GetManager<CountingManager>(), nullptr);
  // A failed lookup leaves no entry in the table, so a miss is not remembered as an answer.
  EXPECT_EQ(level->AllManagersTable.count(typeid(CountingManager)), 0u);
  // A road manager kept outside the level's children is not found by the lookup.
  auto* outside = scene.CreateObject("outside")->AddComponent<RoadManager>();
  RunnerLevel* bare = scene.CreateObject("bare")->AddComponent<RunnerLevel>();
  bare->roadManager = outside;
  EXPECT_EQ(bare->GetManager<RoadManager>(), nullptr);
  // The list takes the road manager from the field, so it is there even though the lookup by type
  // fails.
  EXPECT_EQ(bare->GetManagers().front(), outside);
}

TEST_F(RunnerLevelTest, ObjectTransformKeepsTheObjectOnTheRoadAndFacesTheRunner) {
  level->Initialize();
  level->RefreshLevel();
  auto* obj = scene.CreateObject("gate", root);
  auto* placement = obj->AddComponent<RunnerLevelObjectTransform>();
  placement->objectWidth = 2.f;
  placement->roadDistance = 20.f;
  // Offsets are fractions of half the road's width. An object 2 wide on a road 4 wide keeps its
  // edges on the road up to (4 - 2) / 4 = 0.5, so 0.9 is cut to that.
  placement->SetRoadOffset(0.9f);
  EXPECT_FLOAT_EQ(placement->RoadOffset(), 0.5f);
  float min = 0, max = 0;
  placement->GetSafeRoadOffset(min, max);
  EXPECT_FLOAT_EQ(min, -0.5f);
  EXPECT_FLOAT_EQ(max, 0.5f);
  // 0.5 of the half width of 2 gives x = 1.
  EXPECT_NEAR(obj->transform().Position().x, 1.f, 1e-4f);
  EXPECT_NEAR(obj->transform().Position().z, 20.f, 1e-4f);
  EXPECT_NEAR(obj->transform().Forward().z, -1.f, 1e-4f);  // faces the runner
  placement->lookForward = true;
  // The field alone does not turn the object; the new facing takes effect when the transform is
  // updated.
  placement->UpdateTransform();
  EXPECT_NEAR(obj->transform().Forward().z, 1.f, 1e-4f);
  // The object sits at 20, so a distance of 25 is ahead of it and 10 is behind.
  EXPECT_TRUE(placement->IsGivenDistanceAhead(25.f));
  EXPECT_TRUE(placement->IsGivenDistanceBehind(10.f));
  // Wider than the road: it sits on the centre line.
  placement->SetObjectWidth(6.f);
  EXPECT_FLOAT_EQ(placement->RoadOffset(), 0.f);
}

TEST_F(RunnerLevelTest, EnvironmentCountAndSpacing) {
  level->Initialize();
  auto* env = scene.CreateObject("Environment")->AddComponent<EnvironmentManager>();
  env->environmentAssetTemplates = {{"marker", [](engine::Scene& s, engine::SceneObject* p) {
                                       return s.CreateObject("marker", p);
                                     }}};
  env->placement = EnvironmentManager::Placement::Both;
  env->forwardInterval = 10.f;
  env->sideDistance = 1.f;
  env->Initialize();
  env->GenerateEnvironmentAssets(*level->roadManager);
  const auto& assets = env->EnvironmentAssets();
  // 100 / 10 gives 10 places along the road, times two sides. The left side fills the first ten
  // entries and the right side the rest.
  ASSERT_EQ(assets.size(), 20u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(assets[i]->transform().Position().z, i * 10.f, 1e-4f);
    EXPECT_NEAR(assets[i]->transform().Position().x, -3.f, 1e-4f);  // half the road + side distance, left
    EXPECT_NEAR(assets[10 + i]->transform().Position().x, 3.f, 1e-4f);
  }
  env->DestroyEnvironmentAssets();
  EXPECT_TRUE(env->EnvironmentAssets().empty());

  // Dividing the road's length by a zero interval gives no usable count, so a single warning is
  // logged and nothing is placed.
  env->forwardInterval = 0.f;
  env->GenerateEnvironmentAssets(*level->roadManager);
  EXPECT_TRUE(log.Contains("Forward Interval is zero which leads NaN issue", engine::LogLevel::Warning));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_TRUE(env->EnvironmentAssets().empty());

  env->heightMin = 2.f;
  env->heightMax = 1.f;
  // The bounds were set the wrong way round, and Validate swaps them.
  env->Validate();
  EXPECT_EQ(env->heightMin, 1.f);
  EXPECT_EQ(env->heightMax, 2.f);
}

TEST_F(RunnerLevelTest, MoverVisitsTheNearerEdgeFirstAndTheRightOneOnATie) {
  level->Initialize();
  auto* obj = scene.CreateObject("mover", root);
  auto* placement = obj->AddComponent<RunnerLevelObjectTransform>();
  placement->objectWidth = 1.f;  // safe offsets [-0.75, 0.75]: edges at x = -1.5 and 1.5
  placement->roadDistance = 10.f;
  // Puts the object on the centre line before the mover is set up, so both edges are equally far
  // away.
  placement->UpdateTransform();
  auto* mover = obj->AddComponent<RunnerLevelObjectTransformMover>();
  // 1.5 units at speed 3 take 0.5 s, or 30 frames. After that, edge to edge is 3 units and 60
  // frames: centre again at frame 60, left edge at 90, right edge at 150.
  mover->Initialize(placement, 3.f);  // 0.5 s to an edge
  EXPECT_TRUE(mover->IsInitialized());
  Step(30);
  // One frame moves the object 3 / 60 = 0.05, so the tolerance of 0.06 allows for being a frame
  // off at a turn.
  EXPECT_NEAR(obj->transform().Position().x, 1.5f, 0.06f);  // centre: the right end first
  Step(30);
  EXPECT_NEAR(obj->transform().Position().x, 0.f, 0.06f);
  Step(30);
  EXPECT_NEAR(obj->transform().Position().x, -1.5f, 0.06f);
  Step(60);
  EXPECT_NEAR(obj->transform().Position().x, 1.5f, 0.06f);  // looped
  EXPECT_NEAR(obj->transform().Position().z, 10.f, 1e-4f);
  const auto& tweens = engine::tween::TweenSystem::Of(scene);
  // The endless back and forth is one sequence, not a new one for each trip.
  EXPECT_EQ(tweens.SequenceCount(), 1);
  scene.Destroy(obj);
  // Once the object is gone, a sequence still running would go on moving a placement that no
  // longer exists.
  Step(2);
  EXPECT_EQ(tweens.SequenceCount(), 0);  // the sequence dies with its object
  EXPECT_EQ(tweens.TweenCount(), 0);
}

TEST_F(RunnerLevelTest, EnvironmentOnARoadOfUnboundedLengthPlacesNothing) {
  auto* roads = level->roadManager;
  // The cast holds because the fixture puts a StraightRoad as the first child of the roads object.
  static_cast<testing_support::StraightRoad*>(roads->sceneObject().transform().Children()[0]->sceneObject()
                                                  .GetComponent<RoadBase>())
      ->length = std::numeric_limits<float>::infinity();
  roads->OnInitialize();
  auto* env = scene.CreateObject("Environment")->AddComponent<EnvironmentManager>();
  env->environmentAssetTemplates = {{"marker", [](engine::Scene& s, engine::SceneObject* p) {
                                       return s.CreateObject("marker", p);
                                     }}};
  env->Initialize();
  env->GenerateEnvironmentAssets(*roads);
  // An infinite length divided by the interval fits no integer count, so placement stops with a
  // warning before making any copy.
  EXPECT_TRUE(env->EnvironmentAssets().empty());
  EXPECT_TRUE(log.Contains("no finite asset count", engine::LogLevel::Warning));
}

// Round a corner, the copies beside the end of one stretch fall onto the next one unless they are
// kept off it: none may stand on the road or within the clearance of its edge.
TEST_F(RunnerLevelTest, EnvironmentStaysOffTheRoadRoundACorner) {
  auto* roads = level->roadManager;
  auto* first = static_cast<testing_support::StraightRoad*>(
      roads->sceneObject().transform().Children()[0]->sceneObject().GetComponent<RoadBase>());
  // Length and exit turn are set before the second road is added and the manager initialised
  // again, so the second stretch is laid out from the turned end of the first.
  first->length = 20.f;
  first->exitTurnDegrees = 90.f;
  testing_support::AddStraightRoad(scene, &roads->sceneObject(), 30.f, first->width);
  roads->OnInitialize();
  auto* env = scene.CreateObject("Environment")->AddComponent<EnvironmentManager>();
  env->environmentAssetTemplates = {{"marker", [](engine::Scene& s, engine::SceneObject* p) {
                                       return s.CreateObject("marker", p);
                                     }}};
  env->forwardInterval = 1.f;
  env->sideDistance = 0.5f;
  // Randomness varies how far from the edge the copies stand, so the clearance is tested at more
  // than one distance.
  env->sideDistanceRandomness = 1.f;
  env->Initialize();
  env->GenerateEnvironmentAssets(*roads);
  ASSERT_FALSE(env->EnvironmentAssets().empty());
  int shown = 0;
  for (const auto& ref : env->EnvironmentAssets()) {
    engine::SceneObject* asset = ref.Get();
    ASSERT_NE(asset, nullptr);
    // Copies that would be in the way stay in the list but are switched off, so they are passed
    // over here.
    if (!asset->ActiveSelf()) continue;
    ++shown;
    const engine::vec3 at = asset->transform().Position();
    // Measured against the nearest point of the whole level, not of the stretch a copy was placed
    // beside; that is what catches a copy from the first road standing on the second.
    const RoadManager::LevelSample nearest = roads->GetClosestLevelSample(at);
    const engine::vec3 centre = nearest.Point.Position();
    // Height is left out, as only the distance on the ground counts. With a road 4 wide the limit
    // is 2 plus the clearance, less 0.01 for rounding.
    EXPECT_GE(glm::length(engine::vec2(at.x - centre.x, at.z - centre.z)),
              nearest.Point.RoadWidth() / 2.f + env->roadClearance - 0.01f)
        << "a copy at " << at.x << ", " << at.z;
  }
  // Hiding every copy would pass the loop above, so more than three quarters of them must still be
  // showing.
  EXPECT_GT(shown, static_cast<int>(env->EnvironmentAssets().size()) * 3 / 4);
}
