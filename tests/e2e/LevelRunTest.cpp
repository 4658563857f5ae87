// A shipped level played whole, headless: the level manager of the main scene creates it from the level
// files, a runner follows its road to the end and the ending area celebrates.
#include <gtest/gtest.h>

#include "content/scene/MainScene.h"
#include "engine/app/Options.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/LevelManager.h"
#include "game/ending/EndingAreaBase.h"
#include "game/runner/RunnerFollowerVariants.h"
#include "tests/game/GameFixture.h"

namespace {

class LevelRun : public game_testing::GameFixture {};

TEST_F(LevelRun, EveryShippedLevelIsCreatedAndRunToItsEnd) {
  ASSERT_TRUE(content::BuildMainScene(scene, engine::AppOptions{}, content::LaunchSettings{}));
  auto* levels = scene.FindFirstOfType<game::LevelManager>();
  ASSERT_NE(levels, nullptr);
  ASSERT_GE(levels->levelDatas.size(), 3u);
  engine::PhysicsWorld::Install(scene);

  for (int index = 0; index < static_cast<int>(levels->levelDatas.size()); ++index) {
    game::RunnerLevel* level = levels->CreateLevel(index);
    ASSERT_NE(level, nullptr) << "level index " << index;
    EXPECT_EQ(levels->CurrentLevelUniqueID(), levels->levelDatas[index].ID);
    game::RoadManager* roads = level->roadManager;
    ASSERT_NE(roads->EndingRoad(), nullptr);
    const float length = roads->TotalRoadLength();
    EXPECT_GT(length, 50.f);

    auto* runner = scene.CreateObject("Runner", &level->sceneObject());
    runner->AddComponent<engine::CharacterController>();
    auto* follower = runner->AddComponent<game::RunnerFollower_CharacterController>();
    follower->Initialize(roads);
    follower->TeleportToPosition(0.f, 0.5f);
    follower->FinalSpeed().SetBaseValue(20.f);
    follower->moveTweenSpeed = 10.f;
    bool finished = false, celebrated = false;
    auto sub = follower->OnAllRoadFinished.Subscribe([&] {
      if (finished) return;
      finished = true;
      follower->SetActiveState(false);
      level->PlayEndingSequence([&] { celebrated = true; });
    });
    follower->SetActiveState(true);
    const int frames = static_cast<int>(length / 20.f * 60.f) + 120;
    for (int f = 0; f < frames && !celebrated; ++f) {
      Step(1);
      // The body stays on the road: within half the road's width of the centre line (the ending area
      // narrows to a point, which the eased body follows with a lag, so it is left out).
      const auto p = roads->GetRoadPoint(follower->ActiveRoadDistance(), 0.f);
      if (p.Road() == static_cast<game::RoadBase*>(roads->EndingRoad())) continue;
      EXPECT_LE(glm::distance(glm::vec2(p.Position().x, p.Position().z),
                              glm::vec2(runner->transform().Position().x, runner->transform().Position().z)),
                p.RoadWidth() * 0.5f + 0.5f)
          << "level " << index << " at " << follower->ActiveRoadDistance() << " m";
    }
    EXPECT_TRUE(finished) << "level index " << index;
    EXPECT_TRUE(celebrated) << "level index " << index;
    levels->UnloadLevel();
    Step(1);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
