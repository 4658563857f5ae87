// A shipped level played whole, headless: the level manager of the main scene creates it from the level
// files, a runner follows its road to the end and the ending area celebrates.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ui/LoadingPanel.h"
#include "content/scene/MainScene.h"
#include "engine/app/Options.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/level/LevelManager.h"
#include "game/elements/SwordGateGameplay.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "game/runner/roads/EndingAreaBase.h"
#include "game/runner/RunnerFollowerVariants.h"
#include "tests/game/GameFixture.h"

namespace {

class LevelRun : public game_testing::GameFixture {};

constexpr float kBendLag = 0.05f;  // metres; the shipped bends at 20 m/s give up to 0.032

TEST_F(LevelRun, EveryShippedLevelIsCreatedAndRunToItsEnd) {
  ASSERT_TRUE(content::BuildMainScene(scene, engine::AppOptions{}, content::LaunchSettings{}));
  // The game itself stays on its loading screen: this test drives the level manager alone.
  auto* loading = scene.FindFirstOfType<game::LoadingPanel>();
  ASSERT_NE(loading, nullptr);
  scene.Destroy(loading);
  auto* levels = scene.FindFirstOfType<game::LevelManager>();
  ASSERT_NE(levels, nullptr);
  ASSERT_GE(levels->levelDatas.size(), 3u);
  engine::PhysicsWorld::Install(scene);
  // The sword gates ask the gameplay controller for the gun data; a gun data manager answers here.
  auto* guns = scene.CreateObject("GunData")->AddComponent<game::GunDataCollectionManager>();
  guns->Initialize();
  struct GunDataSource {
    explicit GunDataSource(game::GunDataCollectionManager* m) {
      game::SwordGateGameplay::GunDataCollectionManagerSource() = [m] { return m; };
    }
    ~GunDataSource() { game::SwordGateGameplay::GunDataCollectionManagerSource() = nullptr; }
  } source(guns);

  // Each level is run along both edges: the follower keeps its body on the road there.
  for (int index = 0; index < static_cast<int>(levels->levelDatas.size()); ++index) {
    for (float edge : {1.f, -1.f}) {
      game::RunnerLevel* level = levels->CreateLevel(index);
      ASSERT_NE(level, nullptr) << "level index " << index;
      EXPECT_EQ(levels->CurrentLevelUniqueID(), levels->levelDatas[index].ID);
      game::RoadManager* roads = level->roadManager;
      ASSERT_NE(roads->EndingRoad(), nullptr);
      const float length = roads->TotalRoadLength();
      EXPECT_GT(length, 50.f);

      auto* runner = scene.CreateObject("Runner", &level->sceneObject());
      auto* controller = runner->AddComponent<engine::CharacterController>();
      controller->radius = 0.4f;
      auto* follower = runner->AddComponent<game::RunnerFollower_CharacterController>();
      follower->controllerWidth = 2.f * controller->radius;
      follower->Initialize(roads);
      // Started at the edge the follower allows (a body as wide as the road's margin), not beyond it.
      const float startWidth = roads->GetRoadPoint(0.f, 0.f).RoadWidth();
      follower->TeleportToPosition(0.f, edge * (1.f - follower->controllerWidth / startWidth));
      follower->FinalSpeed().SetBaseValue(20.f);
      follower->moveTweenSpeed = 20.f;
      bool finished = false, celebrated = false;
      auto sub = follower->OnAllRoadFinished.Subscribe([&] {
        if (finished) return;
        finished = true;
        follower->SetActiveState(false);
        level->PlayEndingSequence([&] { celebrated = true; });
      });
      follower->SetActiveState(true);
      const int frames = static_cast<int>(length / 20.f * 60.f) + 120;
      float worstMargin = 1e9f;
      for (int f = 0; f < frames && !celebrated; ++f) {
        Step(1);
        // The body stays on the road: its centre no farther from the centre line than half the
        // road's width there less its own radius. The body eases after its place on the road, so on
        // a bend it cuts inside by a few centimetres (kBendLag). The ending area narrows to a
        // point, which the eased body follows with a lag, so it is left out.
        const engine::vec3 body = runner->transform().Position();
        const auto closest = roads->GetClosestLevelSample(body);
        if (follower->ActiveRoad() == static_cast<game::RoadBase*>(roads->EndingRoad()) ||
            closest.Road == static_cast<game::RoadBase*>(roads->EndingRoad()))
          continue;
        const float fromCentre = glm::distance(glm::vec2(closest.Point.Position().x, closest.Point.Position().z),
                                               glm::vec2(body.x, body.z));
        const float allowed = closest.Point.RoadWidth() * 0.5f - controller->radius;
        worstMargin = std::min(worstMargin, allowed - fromCentre);
        EXPECT_LE(fromCentre, allowed + kBendLag)
            << "level " << index << " edge " << edge << " at " << follower->ActiveRoadDistance() << " m";
      }
      // Along an edge, not down the middle: the check above had something to check.
      EXPECT_LT(worstMargin, 0.1f) << "level " << index;
      EXPECT_TRUE(finished) << "level index " << index;
      EXPECT_TRUE(celebrated) << "level index " << index;
      levels->UnloadLevel();
      Step(1);
    }
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
