#pragma once
// MainSceneLoop: the main scene as the executable builds it, played headless through its level loop:
// taps on the game view and on buttons, a finger that steers toward a road offset, and the events of
// the loop (each level's outcome, each game state) in the order they came.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "content/load/ContentPaths.h"
#include "content/scene/MainScene.h"
#include "engine/app/Options.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRect.h"
#include "game/marketing/ads/DummyAdPanels.h"
#include "game/core/GameManager.h"
#include "game/core/level/GameplayController.h"
#include "game/core/HighScoreTracker.h"
#include "game/core/level/LevelManager.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/ui/offers/PopupOfferPanelBase.h"
#include "tests/game/GameFixture.h"

namespace e2e_testing {

using game::GameState;

class MainSceneLoop : public game_testing::GameFixture {
 protected:
  ~MainSceneLoop() override {
    if (fixtureLevels_) unsetenv("DR_CONTENT_DIR");
  }

  // The shipped data with the levels of tests/e2e/levels in place of the shipped list, for a test
  // that needs one particular layout (a mini game on level 1): every other folder links to the
  // shipped one. Call before Build.
  void UseFixtureLevels() {
    const std::filesystem::path shipped = content::ContentDirectory();
    const std::filesystem::path data = temp.path() / "fixture-content";
    std::filesystem::create_directories(data);
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      if (entry.path().filename() != "levels") std::filesystem::create_directory_symlink(entry.path(), data / entry.path().filename());
    std::filesystem::create_directory_symlink(shipped.parent_path().parent_path() / "tests" / "e2e" / "levels", data / "levels");
    setenv("DR_CONTENT_DIR", data.c_str(), 1);
    fixtureLevels_ = true;
  }

  // Builds the main scene as the executable does with `settings` from its command line.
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

  // Steps until the game is in `state` (at most `frames`); false when it never got there.
  bool StepUntil(GameState state, int frames) {
    for (int f = 0; f < frames && game->CurrentGameState() != state; ++f) Step(1);
    return game->CurrentGameState() == state;
  }

  // A tap on the centre of the game view in the next frame, then a few frames for it to land.
  void Tap() { TapAt({0.5f, 0.5f}); }
  // A tap at a point given as fractions of the window.
  void TapAt(engine::vec2 fraction) {
    input->Tap(engine::Time::FrameCount() + 1,
               fraction * engine::vec2(engine::Input::ScreenWidth(), engine::Input::ScreenHeight()));
    Step(3);
  }
  // A finger's tap on the middle of a button, as the player sees it.
  void Click(engine::ui::Selectable& button) {
    auto* rect = button.sceneObject().GetComponent<engine::ui::UIRect>();
    ASSERT_NE(rect, nullptr);
    input->Tap(engine::Time::FrameCount() + 1, rect->SpaceBounds().Center());
    Step(3);
  }
  bool StepUntilInteractable(engine::ui::Selectable& button, int frames) {
    for (int f = 0; f < frames && !button.IsInteractable(); ++f) Step(1);
    return button.IsInteractable();
  }

  // The test platform's rewarded advertisement that a request brought up, watched to its end: its
  // reward claimed, or closed before it. False when it never showed.
  bool WatchRewardedAd(bool claim) {
    auto* panel = scene.FindFirstOfType<TarselGames::Marketing::Ads::RewardedDummyPanel>();
    if (!panel) return false;
    for (int f = 0; f < 60 * 3 && !panel->IsShown(); ++f) Step(1);
    if (!panel->IsShown()) return false;
    engine::ui::Button* button = claim ? panel->getRewardButton.Get() : panel->closeButton.Get();
    if (!button) return false;
    Click(*button);
    return !panel->IsShown();
  }

  // Answers every open offer card, the one on top first: claimed through the test advertisement, or
  // declined with "No thanks". False when a card could not be answered.
  bool AnswerOffers(bool claim) {
    const auto offers = scene.FindAllOfType<game::PopupOfferPanelBase>(true);
    for (auto panel = offers.rbegin(); panel != offers.rend(); ++panel) {
      if (!(*panel)->IsShown()) continue;
      engine::ui::Button* button =
          claim ? (*panel)->rewardedClaimButton->Button() : (*panel)->noThanksButton->Button();
      if (!StepUntilInteractable(*button, 60 * 6)) return false;
      Click(*button);
      if (claim && !WatchRewardedAd(true)) return false;
      if ((*panel)->IsShown()) return false;
    }
    return true;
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

  // The rows of the pre-ending grid the player got past (all of them at the end of the road).
  int DepthReached() const {
    game::RunnerLevel* level = gameplay->CurrentLevel();
    game::PreEndingSplineRoad* road = level ? level->roadManager->PreEndingRoad() : nullptr;
    game::MainPlayerController* player = gameplay->GetMainPlayerController();
    int depth = 0;
    if (road && player) road->TryGetDepthIndexForRoadDistance(player->runnerFollower->ActiveRoadDistance(), depth);
    return depth;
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
  bool fixtureLevels_ = false;
};

}  // namespace e2e_testing
