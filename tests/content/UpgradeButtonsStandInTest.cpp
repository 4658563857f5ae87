#include "content/scene/UpgradeButtonsStandIn.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/UISystem.h"
#include "tests/content/UpgradeMenuScene.h"
#include "tests/game/GameFixture.h"

namespace {

using game::GameState;

class UpgradeButtons : public game_testing::GameFixture {
 protected:
  UpgradeButtons() : menu(scene, 150) {
    engine::ui::UISystem::Install(scene).SetWindowSizeOverride(glm::vec2(540.f, 960.f));
    script = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
  }

  // Loading, then the controller's set-up and Menu, as after the loading panel.
  void ReachMenu() {
    Step(1);
    ASSERT_EQ(manager->CurrentGameState(), GameState::Loading);
    EXPECT_FALSE(standIn->IsShown());
    menu.EnterMenu();
    Step(1);  // laid out
  }
  void TapOn(const content::UpgradeButtonsStandIn::ItemButton& entry) {
    const engine::ui::RectArea bounds = entry.button->GetComponent<engine::ui::UIRect>()->SpaceBounds();
    script->Tap(engine::Time::FrameCount() + 1, bounds.Center());
    Step(2);
  }
  const content::UpgradeButtonsStandIn::ItemButton& ButtonOf(const std::string& key) {
    for (const auto& entry : standIn->Buttons())
      if (entry.item->Key() == key) return entry;
    throw std::runtime_error("no button for " + key);
  }

  upgrade_testing::UpgradeMenuScene menu;
  game::GameManager* manager = menu.manager;
  game::UpgradesController* controller = menu.controller;
  content::UpgradeButtonsStandIn* standIn = menu.standIn;
  engine::ScriptedInput* script = nullptr;
};

TEST_F(UpgradeButtons, ShowOneButtonPerItemOnlyInTheMenu) {
  controller->GetUpgradeItem<game::RangeUpgradeItem>()->Enabled = false;
  ReachMenu();
  ASSERT_TRUE(standIn->IsShown());
  std::vector<std::string> keys;
  for (const auto& entry : standIn->Buttons()) keys.push_back(entry.item->Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"PowerUpgradeItem", "RateUpgradeItem", "IncomeUpgradeItem",
                                             "EvolveUpgradeItem"}));
  EXPECT_EQ(ButtonOf("PowerUpgradeItem").label->GetText(), "<size=46>Power</size>\nLevel 1\n60 <sprite=0>");
  // The buttons sit side by side on the screen, inside it.
  const auto first = standIn->Buttons().front().button->GetComponent<engine::ui::UIRect>()->SpaceBounds();
  const auto last = standIn->Buttons().back().button->GetComponent<engine::ui::UIRect>()->SpaceBounds();
  EXPECT_LT(first.max.x, last.min.x);
  EXPECT_GE(first.min.x, 0.f);
  EXPECT_LE(last.max.x, 540.f);
  EXPECT_GT(first.min.y, 480.f);  // the lower half, below the runner

  manager->StartGameplay();
  EXPECT_FALSE(standIn->IsShown());
}

TEST_F(UpgradeButtons, ATapBuysWithoutStartingTheLevelAndAShortWalletChangesNothing) {
  ReachMenu();
  const auto& power = ButtonOf("PowerUpgradeItem");
  TapOn(power);
  EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);  // the tap was the button's
  EXPECT_EQ(power.item->ReadableLevelIndex(), 2);
  EXPECT_FLOAT_EQ(manager->MainWallet()->CurrencyAmount(), 90.f);
  EXPECT_EQ(power.label->GetText(), "<size=46>Power</size>\nLevel 2\n120 <sprite=0>");
  // Too little money left for the next level: refused, nothing changes, the level does not start.
  const glm::vec4 dimmed = power.background->color;
  EXPECT_LT(dimmed.r, power.item->BackgroundPrimaryColor.r);
  TapOn(power);
  EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
  EXPECT_EQ(power.item->ReadableLevelIndex(), 2);
  EXPECT_FLOAT_EQ(manager->MainWallet()->CurrencyAmount(), 90.f);
  // Money from elsewhere refreshes the row at once.
  manager->MainWallet()->AddCurrency({"enemy_kill_reward", 100.f, false});
  EXPECT_FLOAT_EQ(power.background->color.r, power.item->BackgroundPrimaryColor.r);

  // A tap beside the row still starts the level.
  script->Tap(engine::Time::FrameCount() + 1, {270.f, 300.f});
  Step(2);
  EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
  EXPECT_FALSE(standIn->IsShown());
  // Hidden buttons let gameplay taps through and sell nothing.
  TapOn(power);
  EXPECT_EQ(power.item->ReadableLevelIndex(), 2);
}

}  // namespace
