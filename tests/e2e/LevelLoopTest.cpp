// The whole level loop of the main scene, headless: Loading, Menu, a tap, level 1 played through its
// elements and the pre-ending blocks to the finish, then the finish overlay's tap continues to the
// next level, after a death as after a success; what the run earned, the stored counts, the high
// score and its sign on the next level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scene/MainScene.h"
#include "engine/scene/SceneObject.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/runner/RoadManager.h"
#include "tests/e2e/MainSceneLoop.h"

namespace {

using game::GameState;
using LevelLoop = e2e_testing::MainSceneLoop;

TEST_F(LevelLoop, LevelOneSteeredDownTheMiddleIsWonAndTheTapContinuesToTheNextLevel) {
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 200));
  ASSERT_NE(gameplay->CurrentLevel(), nullptr);  // the level stands behind the menu
  EXPECT_EQ(levels->LinearLevelIndex(), 0);
  EXPECT_FALSE(gameplay->IsActive());
  const float walletBefore = game->MainWallet()->CurrencyAmount();

  Tap();
  ASSERT_EQ(game->CurrentGameState(), GameState::Gameplay);
  ASSERT_TRUE(PlayToFinish([](float) { return 0.f; }));
  ASSERT_EQ(outcomes, std::vector<bool>{true});
  const float earned = gameplay->EarnedSoftCurrencyInLevel();
  EXPECT_GT(earned, 0.f);
  EXPECT_FLOAT_EQ(game->MainWallet()->CurrencyAmount() - walletBefore, earned);
  EXPECT_EQ(gameplay->FullyFinishedLevelCount(), 1);
  EXPECT_FALSE(tracker->HasRecordedAnyHighScore());
  EXPECT_TRUE(log.Contains("level 1 finished: success true", engine::LogLevel::Info));

  // The finish overlay's tap goes to the next level's menu; the next tap starts it.
  Step(40);
  Tap();
  EXPECT_EQ(game->CurrentGameState(), GameState::Menu);
  EXPECT_EQ(levels->LinearLevelIndex(), 1);
  EXPECT_EQ(levels->CurrentLevelUniqueID(), levels->levelDatas[1].ID);
  Tap();
  EXPECT_EQ(game->CurrentGameState(), GameState::Gameplay);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(LevelLoop, RunningIntoABlockEndsTheRunRecordsTheDepthAndTheNextLevelShowsItsSign) {
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 200));
  Tap();
  // Down the middle, then across to the right edge just before the first row: the right-hand block
  // still stands there.
  const float firstRow = FirstRowDistance();
  ASSERT_GT(firstRow, 0.f);
  ASSERT_TRUE(PlayToFinish([firstRow](float d) { return d < firstRow - 8.f ? 0.f : 0.8f; }));
  ASSERT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(game->CurrentGameState(), GameState::FinishSuccess);  // both outcomes end on the finish state
  EXPECT_TRUE(log.Contains("level 1 finished: success false", engine::LogLevel::Info));
  EXPECT_TRUE(log.Contains("success 0", engine::LogLevel::Debug));  // the marketing report
  ASSERT_TRUE(tracker->HasRecordedAnyHighScore());
  const int depth = tracker->PreEndingHighscoreDepthIndex();
  EXPECT_GE(depth, 0);
  EXPECT_EQ(gameplay->FullyFinishedLevelCount(), 0);

  // A death goes on like a completion: the next level, with the sign at the depth reached.
  Step(40);
  Tap();
  EXPECT_EQ(game->CurrentGameState(), GameState::Menu);
  EXPECT_EQ(levels->LinearLevelIndex(), 1);
  EXPECT_EQ(levels->CurrentLevelUniqueID(), levels->levelDatas[1].ID);
  EXPECT_EQ(tracker->PreEndingHighscoreDepthIndex(), depth);
  game::RunnerLevel* level = gameplay->CurrentLevel();
  ASSERT_NE(level, nullptr);
  engine::SceneObject* sign = nullptr;
  for (engine::Transform* child : level->transform().Children())
    if (child->sceneObject().Name().find("HighScore") != std::string::npos) sign = &child->sceneObject();
  ASSERT_NE(sign, nullptr);
  const engine::vec3 expected = level->roadManager->PreEndingRoad()->GetPositionForDepth(depth);
  EXPECT_LT(glm::length(sign->transform().Position() - expected), 0.01f);
}

// --level N: the loop starts at level N and goes on from there; a level past the list is refused.
TEST_F(LevelLoop, LevelFlagStartsTheLoopAtThatLevel) {
  content::LaunchSettings settings;
  settings.startLevel = 3;
  Build(settings);
  ASSERT_TRUE(StepUntil(GameState::Menu, 200));
  EXPECT_EQ(levels->LinearLevelIndex(), 2);
  EXPECT_EQ(levels->CurrentLevelUniqueID(), levels->levelDatas[2].ID);
  EXPECT_EQ(levels->ReadableLinearLevelIndexForSession(), 1);
}

TEST_F(LevelLoop, LevelFlagPastTheListIsRefused) {
  content::LaunchSettings settings;
  settings.startLevel = 4;  // three levels are shipped
  EXPECT_FALSE(content::BuildMainScene(scene, engine::AppOptions{}, settings));
  EXPECT_TRUE(log.Contains("--level 4: there is no level 4; the game has levels 1 to 3", engine::LogLevel::Error));
}

}  // namespace
