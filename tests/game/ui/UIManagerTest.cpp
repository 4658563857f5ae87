// The panels follow the game state: one switched panel at a time, the level HUD in every state but
// Loading, the fail panel only when a flow sets FinishFail; the HUD's label and counter.
#include <gtest/gtest.h>

#include "game/core/level/LevelManager.h"
#include "game/economy/panel/UpgradesPanel.h"
#include "engine/ui/UIGroup.h"
#include "game/ui/CurrencyHudWidget.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using game::GameState;

class Panels : public ui_testing::InterfaceFixture {};

TEST_F(Panels, EachStateShowsItsPanelAndTheHudShowsInAllButLoading) {
  Build();
  using V = std::vector<bool>;
  EXPECT_EQ(Shown(), (V{false, false, false, false, false}));  // force-hidden at creation
  Step(1);
  ASSERT_EQ(game->CurrentGameState(), GameState::Loading);
  EXPECT_EQ(Shown(), (V{true, false, false, false, false}));
  EXPECT_FALSE(HudShown());
  EXPECT_FALSE(settings->IsShown());
  ASSERT_TRUE(StepUntil(GameState::Menu, 120));
  EXPECT_EQ(Shown(), (V{false, true, false, false, false}));
  EXPECT_TRUE(HudShown());
  auto* manager = scene.FindFirstOfType<game::UIManager>();
  EXPECT_EQ(manager->levelText->GetText(), "Level 1");

  game->StartGameplay();
  EXPECT_EQ(Shown(), (V{false, false, true, false, false}));
  EXPECT_TRUE(HudShown());

  // A flow that sets FinishFail (none of the game's own does) gets the fail panel with the HUD.
  game->OnGameStateChanged.Invoke(GameState::Gameplay, GameState::FinishFail);
  EXPECT_EQ(Shown(), (V{false, false, false, false, true}));
  EXPECT_TRUE(HudShown());
  EXPECT_TRUE(log.Contains("panel shown: FinishFailPanel", engine::LogLevel::Info));
  // Its retry prepares the same level: back in the menu of level 1.
  Step(2);
  Click(*fail->retryButton);
  EXPECT_EQ(game->CurrentGameState(), GameState::Menu);
  EXPECT_EQ(Shown(), (V{false, true, false, false, false}));
  EXPECT_EQ(scene.FindFirstOfType<game::LevelManager>()->LinearLevelIndex(), 0);
  EXPECT_TRUE(log.Contains("button pressed: Retry", engine::LogLevel::Info));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Panels, TheMenuOnALaterLevelShowsItsUpgrades) {
  prefs().SetInt("LinearLevelIndex", 1);
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 120));
  auto* upgrades = menu->upgradesPanel.Get();
  ASSERT_FALSE(upgrades->Widgets().empty());
  for (auto* widget : upgrades->Widgets()) EXPECT_EQ(widget->canvasGroup->alpha, 1.f);
  EXPECT_EQ(scene.FindFirstOfType<game::UIManager>()->levelText->GetText(), "Level 2");
}

TEST_F(Panels, TheMenuOnLevelOneHidesItsUpgrades) {
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 120));
  for (auto* widget : menu->upgradesPanel->Widgets()) EXPECT_EQ(widget->canvasGroup->alpha, 0.f);
}

// The counter follows each transaction by its animation: Text counts up, None is at once, Blast
// flies coins whose shares add up to the amount.
TEST_F(Panels, TheMoneyCounterFollowsEachTransactionByItsAnimation) {
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 120));
  auto* hud = scene.FindFirstOfType<game::CurrencyHudWidget>();
  game::PlayerWallet& wallet = *game->MainWallet();
  const float start = wallet.CurrencyAmount();

  wallet.SetExactCurrency(start + 50.f);  // no animation: shown at once
  EXPECT_FLOAT_EQ(hud->ShownAmount(), start + 50.f);
  wallet.AddCurrencyWithSimpleAnim(game::PlayerWallet::IncomeData("test", 30.f, false), engine::vec2(270.f, 480.f));
  EXPECT_FLOAT_EQ(hud->ShownAmount(), start + 50.f);  // counts up over half a second
  Step(40);
  EXPECT_FLOAT_EQ(hud->ShownAmount(), start + 80.f);

  wallet.AddCurrencyWithBlast(game::PlayerWallet::IncomeData("test", 10.f, false), engine::vec2(270.f, 800.f));
  EXPECT_EQ(hud->ActiveParticleCount(), hud->groupParticleCount);  // every coin of the group flies
  int shares = 0;
  for (const auto& particle : hud->Pool()) shares += particle->IsActive() ? particle->CarriedCurrency() : 0;
  EXPECT_EQ(shares, 10);
  for (int f = 0; f < 240 && hud->ActiveParticleCount() > 0; ++f) Step(1);
  EXPECT_EQ(hud->ActiveParticleCount(), 0);
  Step(40);
  EXPECT_FLOAT_EQ(hud->ShownAmount(), start + 90.f);

  // Setting the amount drops coins in flight; their money is not counted on top.
  wallet.AddCurrencyWithBlast(game::PlayerWallet::IncomeData("test", 10.f, false), engine::vec2(270.f, 800.f));
  wallet.SetExactCurrency(start);
  EXPECT_EQ(hud->ActiveParticleCount(), 0);
  Step(60);
  EXPECT_FLOAT_EQ(hud->ShownAmount(), start);
}

}  // namespace

namespace {

// The evolve-progress panel's seam: shown in the menu and in a run unless HideUnnecessaryUI, told
// of each level entered either way.
class FakeEvolveProgressPanel final : public game::UIPanel, public game::IEvolveProgressPanel {
 public:
  int prepared = 0;
  void LevelPrepared() override { ++prepared; }
};

class EvolveProgressSeam : public ui_testing::InterfaceFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(EvolveProgressSeam, ShownInMenuAndRunUnlessHiddenAndToldOfEveryLevelEntered) {
  const bool hide = GetParam();
  Build();
  game::GameConfigs::Instance().HideUnnecessaryUI = hide;
  engine::SceneObject* object = scene.CreateObject("EvolveProgressPanel");
  object->AddComponent<engine::ui::UIRect>();
  object->AddComponent<engine::ui::UIGroup>();
  auto* evolve = object->AddComponent<FakeEvolveProgressPanel>();
  scene.FindFirstOfType<game::UIManager>()->evolveProgressPanel = evolve;
  ASSERT_TRUE(StepUntil(GameState::Menu, 120));
  EXPECT_TRUE(evolve->IsInitialized());
  EXPECT_EQ(evolve->IsShown(), !hide);
  game->StartGameplay();
  EXPECT_EQ(evolve->IsShown(), !hide);
  EXPECT_EQ(evolve->prepared, 1);
  game->OnGameStateChanged.Invoke(GameState::Gameplay, GameState::FinishSuccess);
  EXPECT_FALSE(evolve->IsShown());
}

INSTANTIATE_TEST_SUITE_P(HideUnnecessaryUI, EvolveProgressSeam, ::testing::Bool());

}  // namespace
