// The whole level loop of the main scene, headless: Loading, Menu, a tap, level 1 played through its
// elements and the pre-ending blocks to the finish, then the finish overlay's tap continues to the
// next level, after a death as after a success; what the run earned, the stored counts, the high
// score and its sign on the next level.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "content/scene/MainScene.h"
#include "engine/app/Options.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayController.h"
#include "game/core/HighScoreTracker.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/ending/PreEndingRoadBreakable.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerFollowerBase.h"
#include "tests/game/GameFixture.h"

namespace {

using game::GameState;

class LevelLoop : public game_testing::GameFixture {
 protected:
  // Builds the main scene as the executable does, with a tap into the level at `tapFrame`.
  void Build(const content::LaunchSettings& settings = {}) {
    ASSERT_TRUE(content::BuildMainScene(scene, engine::AppOptions{}, settings));
    game = scene.FindFirstOfType<game::GameManager>();
    gameplay = scene.FindFirstOfType<game::GameplayController>();
    levels = scene.FindFirstOfType<game::LevelManager>();
    tracker = scene.FindFirstOfType<game::HighScoreTracker>();
    ASSERT_TRUE(game && gameplay && levels && tracker);
    input = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
    _finished = gameplay->OnGameplayFinished.Subscribe([this](bool success) { outcomes.push_back(success); });
    _state = game->OnGameStateChanged.Subscribe([this](GameState, GameState to) { states.push_back(to); });
  }

  engine::vec2 Centre() const { return {engine::Input::ScreenWidth() * 0.5f, engine::Input::ScreenHeight() * 0.5f}; }

  // Steps until the game is in `state` (at most `frames`); false when it never got there.
  bool StepUntil(GameState state, int frames) {
    for (int f = 0; f < frames && game->CurrentGameState() != state; ++f) Step(1);
    return game->CurrentGameState() == state;
  }

  // A tap on the centre of the game view in the next frame, then a few frames for it to land.
  void Tap() {
    input->Tap(engine::Time::FrameCount() + 1, Centre());
    Step(3);
  }

  // Steers toward a road offset (-1 left edge .. 1 right edge) each frame, as a finger would.
  void SteerTo(float offset) {
    game::MainPlayerController* player = gameplay->GetMainPlayerController();
    game::RunnerFollowerBase* follower = player ? player->runnerFollower : nullptr;
    game::RunnerLevel* level = gameplay->CurrentLevel();
    if (!follower || !level || !level->roadManager) return;
    const float width = level->roadManager->GetRoadPoint(follower->ActiveRoadDistance(), 0.f).RoadWidth();
    const float perInput = width > 0.f ? follower->lateralSpeed / width : 0.f;
    const float input = perInput > 0.f ? std::clamp((offset - follower->ActiveRoadOffset()) / perInput, -1.f, 1.f) : 0.f;
    follower->SetCurrentMoveInput({input, 1.f});
  }

  // Plays the running level to its finish, steering with `steer(road distance)`; false on time-out.
  template <typename Steer>
  bool PlayToFinish(Steer steer, int frames = 60 * 120) {
    for (int f = 0; f < frames; ++f) {
      if (game->CurrentGameState() == GameState::FinishSuccess) return true;
      if (game::MainPlayerController* player = gameplay->GetMainPlayerController(); player && gameplay->IsActive())
        SteerTo(steer(player->runnerFollower->ActiveRoadDistance()));
      Step(1);
    }
    return game->CurrentGameState() == GameState::FinishSuccess;
  }

  // The pre-ending road's level distance of its first row's centre line.
  float FirstRowDistance() const {
    game::RunnerLevel* level = gameplay->CurrentLevel();
    game::PreEndingSplineRoad* road = level ? level->roadManager->PreEndingRoad() : nullptr;
    if (!road) return 0.f;
    float start = 0.f, end = 0.f;
    level->roadManager->GetStartEndDistanceForRoad(road, start, end);
    return start + road->RoadStartGap();
  }

  game::GameManager* game = nullptr;
  game::GameplayController* gameplay = nullptr;
  game::LevelManager* levels = nullptr;
  game::HighScoreTracker* tracker = nullptr;
  engine::ScriptedInput* input = nullptr;
  std::vector<bool> outcomes;
  std::vector<GameState> states;

 private:
  engine::Subscription _finished, _state;
};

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
