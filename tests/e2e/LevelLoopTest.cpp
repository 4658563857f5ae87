// The whole level loop of the main scene, headless: Loading, Menu, a tap, level 1 played through its
// elements and the pre-ending blocks to the finish, then the finish screen's stages (the bonus, the
// upgrades) and continue to the next level, after a death as after a success; what the run earned,
// the stored counts, the high score and its sign on the next level; the --level flag.
#include <SDL_keycode.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scene/MainScene.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/panel/UpgradeItemWidget.h"
#include "game/economy/panel/UpgradesPanel.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/runner/RoadManager.h"
#include "game/ui/BonusMoneyFinishPanelStage.h"
#include "game/ui/NoThanksButton.h"
#include "game/ui/RewardedAds.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/RewardedMoneyMultiplierWidget.h"
#include "game/ui/UIShineEffect.h"
#include "game/ui/UpgradeFinishPanelStage.h"
#include "game/utilities/GenericUtilities.h"
#include "tests/e2e/MainSceneLoop.h"

namespace {

using game::GameState;
using LevelLoop = e2e_testing::MainSceneLoop;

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
  game::UIShineEffect* shine = bonus->rewardedButton->shinnyEffect.Get();
  ASSERT_NE(shine, nullptr);
  EXPECT_TRUE(shine->IsShining()) << "the Claim button shines while an ad can be watched";
  EXPECT_GT(bonus->BaseMoneyReward(), 0);
  const float beforeBonus = game->MainWallet()->CurrencyAmount();
  Click(*bonus->rewardedButton->Button());
  const int shown = bonus->RewardedMoneyReward();
  EXPECT_EQ(bonus->rewardedButton->buttonText->GetText(), game::GenericUtilities::KiloFormatNumber(shown) + " <sprite=0>");
  EXPECT_FLOAT_EQ(game->MainWallet()->CurrencyAmount(), beforeBonus) << "paid only once the ad is watched";
  ASSERT_TRUE(WatchRewardedAd(true));
  EXPECT_FLOAT_EQ(game->MainWallet()->CurrencyAmount() - beforeBonus, static_cast<float>(shown));
  EXPECT_FALSE(shine->IsShining()) << "taken: the button is no longer live";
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
  // The run's second level brings its popup offers: the game view takes no tap until they are answered.
  Step(40);
  TapAt({0.5f, 0.55f});
  EXPECT_EQ(game->CurrentGameState(), GameState::Menu);
  input->KeyTap(engine::Time::FrameCount() + 1, SDLK_SPACE);  // nor does the keyboard's tap
  Step(3);
  EXPECT_EQ(game->CurrentGameState(), GameState::Menu);
  ASSERT_TRUE(AnswerOffers(true));
  TapAt({0.5f, 0.55f});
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
  EXPECT_TRUE(log.Contains("Send event request for Level Fail (Level:1", engine::LogLevel::Info));  // marketing
  ASSERT_TRUE(tracker->HasRecordedAnyHighScore());
  const int depth = tracker->PreEndingHighscoreDepthIndex();
  EXPECT_GE(depth, 0);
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
      void ShowRewarded(game::RewardedAdCategory, game::RewardedAdSource, const std::string&,
                        std::function<void(bool)> done) override {
        done(false);
      }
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
  // A death goes on like a completion: the next level, with the sign at the depth reached.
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
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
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
  settings.startLevel = 21;  // twenty levels are shipped
  EXPECT_FALSE(content::BuildMainScene(scene, engine::AppOptions{}, settings));
  EXPECT_TRUE(log.Contains("--level 21: there is no level 21; the game has levels 1 to 20", engine::LogLevel::Error));
}

}  // namespace
