// What the upgrades do for a player, in the main scene with the shipped tuning: bought in the menu,
// Power raises the damage number over the runner within the first purchases, Rate shortens the time
// between an attacker's shots and Range sends them further; and a straight run down the middle of
// level 3 breaks deeper into its block grid after ten Power levels than with none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/config/PlayerPrefKeys.h"
#include "game/economy/UpgradeItems.h"
#include "game/economy/UpgradesController.h"
#include "game/player/ProjectileThrower.h"
#include "tests/e2e/MainSceneLoop.h"

namespace {

using game::GameState;

class UpgradesFelt : public e2e_testing::MainSceneLoop {
 protected:
  // The main scene at level 3, in its menu, with the upgrades for sale.
  void BuildAtLevelThree() {
    content::LaunchSettings settings;
    settings.startLevel = 3;
    Build(settings);
    ASSERT_TRUE(StepUntil(GameState::Menu, 200));
    upgrades = scene.FindFirstOfType<game::UpgradesController>();
    ASSERT_NE(upgrades, nullptr);
  }

  int DamageShown() const { return std::stoi(gameplay->GetMainPlayerController()->damageValueText->text); }

  // An attacker of the level: the stats of every attacker follow the same upgrades.
  game::ProjectileThrowerStats& AnAttacker() const {
    std::vector<game::ProjectileThrower*> throwers =
        gameplay->CurrentLevel()->sceneObject().GetComponentsInChildren<game::ProjectileThrower>(true);
    std::erase_if(throwers, [](game::ProjectileThrower* t) { return !t->HasStats(); });
    EXPECT_FALSE(throwers.empty());
    return throwers.front()->Stats();
  }

  // Plays the prepared level down the middle to its end; the rows of the grid it got past.
  int StraightRunDepth() {
    Tap();
    EXPECT_EQ(game->CurrentGameState(), GameState::Gameplay);
    EXPECT_TRUE(PlayToFinish([](float) { return 0.f; }));
    return DepthReached();
  }

  game::UpgradesController* upgrades = nullptr;
};

TEST_F(UpgradesFelt, EachPurchaseInTheMenuShowsOnTheRunnerAndTheAttackers) {
  prefs().SetFloat(game::PlayerPrefKeys::MainWallet, 1e6f);
  BuildAtLevelThree();
  auto* power = upgrades->GetUpgradeItem<game::PowerUpgradeItem>();
  auto* rate = upgrades->GetUpgradeItem<game::RateUpgradeItem>();
  auto* range = upgrades->GetUpgradeItem<game::RangeUpgradeItem>();
  ASSERT_TRUE(power && rate && range);

  std::vector<int> shown{DamageShown()};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(upgrades->TryUpgradeItem(power));
    shown.push_back(DamageShown());
    EXPECT_GE(shown.back(), shown[shown.size() - 2]);
  }
  EXPECT_GT(shown.back(), shown.front()) << "damage shown after 0..3 Power levels: " << shown[0] << " " << shown[1]
                                         << " " << shown[2] << " " << shown[3];

  game::ProjectileThrowerStats& attacker = AnAttacker();
  const float interval = 1.f / attacker.Rate.FinalValue();
  ASSERT_TRUE(upgrades->TryUpgradeItem(rate));
  EXPECT_LT(1.f / attacker.Rate.FinalValue(), 0.9f * interval);  // a tenth shorter at least

  const float reach = attacker.Range.FinalValue();
  ASSERT_TRUE(upgrades->TryUpgradeItem(range));
  EXPECT_GT(attacker.Range.FinalValue(), 1.1f * reach);  // a tenth further at least
}

TEST_F(UpgradesFelt, TenPowerLevelsBreakDeeperIntoLevelThreesBlocksThanNone) {
  // A player nine levels in: the grid has rows enough (four) to show how deep a run gets.
  prefs().SetInt(game::PlayerPrefKeys::FullyCompletedLevelCount, 9);
  BuildAtLevelThree();
  const int withNone = StraightRunDepth();
  ASSERT_EQ(outcomes, std::vector<bool>{false}) << "the run without upgrades was expected to end on a block";

  // The same level again, ten Power levels up.
  prefs().SetInt("PowerUpgradeItem", 11);
  game->RetryGameplay();
  ASSERT_EQ(game->CurrentGameState(), GameState::Menu);
  ASSERT_EQ(levels->LinearLevelIndex(), 2);
  const int withTen = StraightRunDepth();
  EXPECT_GT(withTen, withNone) << "rows passed on level 3: " << withNone << " without upgrades, " << withTen
                               << " with ten Power levels";
}

}  // namespace
