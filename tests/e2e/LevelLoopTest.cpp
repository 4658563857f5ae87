// The whole level loop of the main scene, headless: Loading, Menu, a tap, level 1 played through its
// elements and the pre-ending blocks to the finish, then the finish screen's stages (the bonus, the
// upgrades) and continue to the next level, after a win and after a death; what the run earned, the
// stored counts and the high score.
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
#include "game/economy/UpgradeItemWidget.h"
#include "game/economy/UpgradesPanel.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/ui/BonusMoneyFinishPanelStage.h"
#include "game/ui/NoThanksButton.h"
#include "game/ui/RewardedAds.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/RewardedMoneyMultiplierWidget.h"
#include "game/ui/UpgradeFinishPanelStage.h"
#include "game/utilities/GenericUtilities.h"
#include "tests/game/GameFixture.h"

namespace {

using game::GameState;

class LevelLoop : public game_testing::GameFixture {
 protected:
  // Builds the main scene as the executable does, with a tap into the level at `tapFrame`.
  void Build() {
    ASSERT_TRUE(content::BuildMainScene(scene, engine::AppOptions{}, content::LaunchSettings{}));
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

TEST_F(LevelLoop, LevelOneIsWonTheBonusTakenAnUpgradeBoughtAndContinueReachesLevelTwo) {
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 200));
  ASSERT_NE(gameplay->CurrentLevel(), nullptr);  // the level stands behind the menu
  EXPECT_EQ(levels->LinearLevelIndex(), 0);
  EXPECT_FALSE(gameplay->IsActive());
  const float walletBefore = game->MainWallet()->CurrencyAmount();

  // A tap on the game view, off every button (below the start button, above the row of upgrades).
  TapAt({0.5f, 0.55f});
  ASSERT_EQ(game->CurrentGameState(), GameState::Gameplay);
  ASSERT_TRUE(PlayToFinish([](float) { return 0.f; }));
  ASSERT_EQ(outcomes, std::vector<bool>{true});
  const float earned = gameplay->EarnedSoftCurrencyInLevel();
  EXPECT_GT(earned, 0.f);
  EXPECT_FLOAT_EQ(game->MainWallet()->CurrencyAmount() - walletBefore, earned);
  EXPECT_EQ(gameplay->FullyFinishedLevelCount(), 1);
  EXPECT_FALSE(tracker->HasRecordedAnyHighScore());
  EXPECT_TRUE(log.Contains("level 1 finished: success true", engine::LogLevel::Info));

  // The bonus stage: the rewarded button pays the amount it shows, once.
  auto* bonus = scene.FindFirstOfType<game::BonusMoneyFinishPanelStage>();
  ASSERT_NE(bonus, nullptr);
  ASSERT_TRUE(StepUntilInteractable(*bonus->rewardedButton->Button(), 120));
  EXPECT_GT(bonus->BaseMoneyReward(), 0);
  const float beforeBonus = game->MainWallet()->CurrencyAmount();
  Click(*bonus->rewardedButton->Button());
  const int shown = bonus->RewardedMoneyReward();
  EXPECT_EQ(bonus->rewardedButton->buttonText->GetText(), game::GenericUtilities::KiloFormatNumber(shown) + " <sprite=0>");
  EXPECT_FLOAT_EQ(game->MainWallet()->CurrencyAmount() - beforeBonus, static_cast<float>(shown));
  Click(*bonus->rewardedButton->Button());  // frozen: a second press pays nothing
  EXPECT_FLOAT_EQ(game->MainWallet()->CurrencyAmount() - beforeBonus, static_cast<float>(shown));

  // The upgrade stage after the bonus: an OnEnd upgrade bought with a real tap on its button.
  auto* upgrades = scene.FindFirstOfType<game::UpgradeFinishPanelStage>();
  ASSERT_NE(upgrades, nullptr);
  ASSERT_TRUE(StepUntilInteractable(*upgrades->continueButton, 60 * 5));
  EXPECT_EQ(bonus->IsActive(), false);
  game::UpgradeItemWidget* affordable = nullptr;
  for (game::UpgradeItemWidget* widget : upgrades->upgradesPanel->Widgets()) {
    EXPECT_EQ(widget->UpgradeItem()->Display, game::UpgradeItemBase::DisplayOrder::OnEnd);
    if (!affordable && widget->GetButton()->IsInteractable()) affordable = widget;
  }
  ASSERT_NE(affordable, nullptr) << "the level and its bonus paid for no upgrade";
  game::UpgradeItemBase* item = affordable->UpgradeItem();
  const float beforeUpgrade = game->MainWallet()->CurrencyAmount();
  const int price = item->Price();
  Click(*affordable->GetButton());
  EXPECT_EQ(item->ReadableLevelIndex(), 2);
  EXPECT_FLOAT_EQ(beforeUpgrade - game->MainWallet()->CurrencyAmount(), static_cast<float>(price));
  EXPECT_TRUE(log.Contains("upgrade bought: " + item->Key() + " level 2", engine::LogLevel::Info));

  Click(*upgrades->continueButton);
  ASSERT_TRUE(StepUntil(GameState::Menu, 60));
  EXPECT_EQ(levels->LinearLevelIndex(), 1);
  EXPECT_EQ(levels->CurrentLevelUniqueID(), levels->levelDatas[1].ID);
  for (const char* line : {"panel shown: MenuPanel", "panel shown: FinishSuccessPanel", "finish stage shown: BonusMoneyStage",
                           "finish stage shown: UpgradeStage", "button pressed: Continue"})
    EXPECT_TRUE(log.Contains(line, engine::LogLevel::Info)) << line;
  TapAt({0.5f, 0.55f});
  EXPECT_EQ(game->CurrentGameState(), GameState::Gameplay);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(LevelLoop, RunningIntoABlockEndsTheRunRecordsTheDepthAndStillContinuesToTheNextLevel) {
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
  EXPECT_GE(tracker->PreEndingHighscoreDepthIndex(), 0);
  EXPECT_EQ(gameplay->FullyFinishedLevelCount(), 0);

  // The same stages as after a win: the bonus declined, then continue.
  ASSERT_TRUE(log.Contains("panel shown: FinishSuccessPanel", engine::LogLevel::Info));
  auto* bonus = scene.FindFirstOfType<game::BonusMoneyFinishPanelStage>();
  ASSERT_NE(bonus, nullptr);
  ASSERT_GT(bonus->BaseMoneyReward(), 0);  // the run earned money before the block stopped it
  {
    ASSERT_TRUE(StepUntilInteractable(*bonus->noThanksButton->Button(), 60 * 4));
    const float before = game->MainWallet()->CurrencyAmount();
    // An ad closed before its reward pays nothing and hands the offer back, pointer swinging again.
    struct NeverEarned final : game::IRewardedAds {
      bool IsRewardedAdsReady() const override { return true; }
      void ShowRewarded(const std::string&, std::function<void(bool)> done) override { done(false); }
    };
    game::RewardedAds::Install(std::make_shared<NeverEarned>());
    Click(*bonus->rewardedButton->Button());
    game::RewardedAds::Install(nullptr);
    EXPECT_FLOAT_EQ(game->MainWallet()->CurrencyAmount(), before);
    EXPECT_TRUE(bonus->rewardedButton->Button()->Interactable());
    EXPECT_FALSE(bonus->moneyMultiplierWidget->IsPaused());
    Click(*bonus->noThanksButton->Button());
    EXPECT_FLOAT_EQ(game->MainWallet()->CurrencyAmount(), before);  // declining pays nothing
  }
  auto* upgrades = scene.FindFirstOfType<game::UpgradeFinishPanelStage>();
  ASSERT_TRUE(StepUntilInteractable(*upgrades->continueButton, 60 * 3));
  Click(*upgrades->continueButton);
  ASSERT_TRUE(StepUntil(GameState::Menu, 60));
  EXPECT_EQ(levels->LinearLevelIndex(), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
