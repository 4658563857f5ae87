/*
 * Tests the upgrade shop: items with price and effect tables, the controller that sells them and
 * the wallet that pays. The fixture builds a controller with the built-in items but leaves it
 * uninitialized, so a test can change tables, priorities or stored levels before Initialize. An
 * item's level lives in the preferences under the item's key, which lets a test set a level by
 * writing there. A purchase charges the wallet, stores the new level and then raises the upgrade
 * event. Further tests cover the evolve maximum, the income multiplier, remote tables, the debug
 * downgrade and a store that refuses writes.
 */
#include "game/economy/UpgradesController.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/debug/Console.h"
#include "game/economy/PlayerWallet.h"
#include "game/economy/UpgradeItems.h"
#include "tests/game/GameFixture.h"

using game::IncomeUpgradeItem;
using game::PlayerWallet;
using game::UpgradeItemBase;
using game::UpgradesController;

namespace {

class Upgrades : public game_testing::GameFixture {
 protected:
  Upgrades() : wallet("MainWallet", 1000, 0, true) {
    controller = MakeController();
    power = controller->GetUpgradeItem<game::PowerUpgradeItem>();
    income = controller->GetUpgradeItem<IncomeUpgradeItem>();
    evolve = controller->GetUpgradeItem<game::EvolveUpgradeItem>();
    // The callback reads the power item's level at the moment the wallet changes, so the journal
    // shows whether the charge comes before or after the level rises.
    walletEvents = wallet.OnCurrencyChanged.Subscribe([this](PlayerWallet&, const PlayerWallet::TransactionData& d) {
      journal.push_back(engine::Str("wallet ", d.SourceID, " ", d.ChangeAmount, " level ", power->ReadableLevelIndex()));
    });
  }

  // Each call adds a controller with its own item objects to the same scene. Two controllers agree
  // on levels through the preferences, not through shared items.
  UpgradesController* MakeController() {
    auto* made = scene.CreateObject("Upgrades")->AddComponent<UpgradesController>();
    made->AllUpgradeItems = game::MakeBuiltInUpgradeItems();
    return made;
  }
  // Subscribes after the controller is initialized, so nothing raised during that call reaches the
  // journal.
  void Initialize(int evolveCount = 100) {
    controller->Initialize(wallet, evolveCount);
    upgrades = controller->OnItemUpgraded.Subscribe(
        [this](UpgradeItemBase* item, int level) { journal.push_back(engine::Str("upgraded ", item->Key(), " ", level)); });
  }

  PlayerWallet wallet;
  UpgradesController* controller = nullptr;
  game::PowerUpgradeItem* power = nullptr;
  IncomeUpgradeItem* income = nullptr;
  game::EvolveUpgradeItem* evolve = nullptr;
  std::vector<std::string> journal;
  // Declared after the wallet and the journal, so both subscriptions are destroyed before them.
  engine::Subscription walletEvents, upgrades;
};

TEST_F(Upgrades, PricesAndEffectsFollowTheTablesPerLevel) {
  power->Prices = {100, 150};
  // The tables are read without Initialize: an item needs only its tables and the stored level to
  // give a price and an effect.
  power->Effects = {0.f, 2.5f, 3.5f};
  // A fresh install: level 1 reads the first entries.
  EXPECT_EQ(power->ReadableLevelIndex(), 1);
  // The linear level counts from 0, the readable level from 1.
  EXPECT_EQ(power->LinearLevel(), 0);
  EXPECT_EQ(power->Price(), 100);
  EXPECT_FLOAT_EQ(power->Effect(), 0.f);
  struct Case {
    int level, price;
    float effect;
    int effectAsInt;
  };
  // Past the end both tables keep their last step; halves round to the even neighbour.
  for (const Case c : {Case{2, 150, 2.5f, 2}, Case{3, 200, 3.5f, 4}, Case{4, 250, 4.5f, 4}, Case{6, 350, 6.5f, 6}}) {
    // Written straight to the store under the item's key. The item has to read it again on the
    // next call, as nothing tells it of the change. Level 6 then costs 150 + 4 * 50 = 350, and its
    // effect is 3.5 + 3 * 1 = 6.5, which rounds to 6.
    prefs().SetInt("PowerUpgradeItem", c.level);
    EXPECT_EQ(power->Price(), c.price) << "level " << c.level;
    EXPECT_FLOAT_EQ(power->PriceValueForLevel(c.level), static_cast<float>(c.price));
    EXPECT_FLOAT_EQ(power->Effect(), c.effect) << "level " << c.level;
    EXPECT_EQ(power->EffectAsInt(), c.effectAsInt) << "level " << c.level;
  }
  EXPECT_FLOAT_EQ(power->EffectValueForLevel(0), 0.f);  // below level 1 reads the first entry
  // A damaged save below level 1 reads as level 1, with a warning.
  prefs().SetInt("PowerUpgradeItem", -3);
  EXPECT_EQ(power->ReadableLevelIndex(), 1);
  EXPECT_EQ(power->Price(), 100);
  EXPECT_TRUE(log.Contains("the stored level of PowerUpgradeItem reads -3", engine::LogLevel::Warning));
}

TEST_F(Upgrades, InitializeSortsByPriorityAndFindsItemsByType) {
  // Set before Initialize, which does the sorting; the lowest priority comes first, so -1 moves
  // this item to the front.
  controller->GetUpgradeItem<game::RangeUpgradeItem>()->Priority = -1;
  EXPECT_EQ(controller->GetUpgradeItem<game::RateUpgradeItem>()->Key(), "RateUpgradeItem");
  EXPECT_FALSE(power->IsInitialized());
  Initialize();
  EXPECT_TRUE(controller->IsInitialized());
  EXPECT_EQ(controller->Wallet(), &wallet);
  std::vector<std::string> order;
  for (const auto& item : controller->AllUpgradeItems) {
    order.push_back(item->Key());
    EXPECT_TRUE(item->IsInitialized());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"RangeUpgradeItem", "PowerUpgradeItem", "RateUpgradeItem",
                                              "IncomeUpgradeItem", "EvolveUpgradeItem"}));
  // The pointer was taken before the sort, so this also shows that sorting reorders the list
  // without replacing the items.
  EXPECT_EQ(controller->GetUpgradeItem<game::PowerUpgradeItem>(), power);

  // A controller with no items and no wallet answers null and false and logs an error, where a
  // missing wallet could otherwise be dereferenced.
  UpgradesController empty;
  EXPECT_EQ(empty.GetUpgradeItem<IncomeUpgradeItem>(), nullptr);
  EXPECT_FALSE(empty.CanLevelUpUpgradeItem(power));
  EXPECT_TRUE(log.Contains("Wallet is not assigned!", engine::LogLevel::Error));
}

TEST_F(Upgrades, BuyingChargesTheWalletThenRaisesTheNewLevel) {
  Initialize();
  // Changed after Initialize: the controller asks the item for its price at the time of sale and
  // keeps no earlier one.
  power->Prices = {300, 400};
  ASSERT_TRUE(controller->CanLevelUpUpgradeItem(power));
  ASSERT_TRUE(controller->TryUpgradeItem(power));
  // The wallet's event comes first, while the level is still the old one.
  EXPECT_EQ(journal, (std::vector<std::string>{"wallet PowerUpgradeItem -300 level 1", "upgraded PowerUpgradeItem 2"}));
  EXPECT_EQ(prefs().GetInt("PowerUpgradeItem"), 2);
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 700.f);
  EXPECT_EQ(power->Price(), 400);

  // Short of money: nothing changes and nothing is raised.
  journal.clear();
  // The second purchase costs 400 and leaves 300. Level 3 is past the table and costs 400 + 100 =
  // 500, so the next attempt has to fail.
  ASSERT_TRUE(controller->TryUpgradeItem(power));
  EXPECT_FALSE(controller->CanLevelUpUpgradeItem(power));
  // Drops the entries of the second purchase, so that an empty journal below speaks for the
  // refused one alone.
  journal.clear();
  EXPECT_FALSE(controller->TryUpgradeItem(power));
  EXPECT_TRUE(journal.empty());
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 300.f);
  EXPECT_EQ(power->ReadableLevelIndex(), 3);

  // An item the controller does not hold is neither sellable nor sold.
  game::RateUpgradeItem stranger;
  // The controller holds another item of this same type, so the refusal depends on the object
  // itself and not on its type or key.
  EXPECT_FALSE(controller->CanLevelUpUpgradeItem(&stranger));
  EXPECT_FALSE(controller->TryUpgradeItem(&stranger));
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 300.f);
}

TEST_F(Upgrades, TheEvolveMaximumComesFromItsEffectsAndStopsSales) {
  struct Case {
    std::vector<float> effects;
    int evolveCount, maxLevel;
  };
  // The maximum is one more than the number of purchases whose summed effects reach the count.
  // With 3 a purchase, 10 takes four (3, 6, 9, 12), giving 5, while 9 takes exactly three, giving
  // 4; 380 at 10 each takes 38, giving 39. An effect of 0 would not get there at all, and the
  // result stops at 401.
  for (const Case& c : {Case{{3.f}, 10, 5}, Case{{3.f}, 9, 4}, Case{{10.f, 10.f}, 380, 39}, Case{{0.f}, 10, 401}}) {
    evolve->Effects = c.effects;
    // Initialize may be repeated on one controller, and each call works out the maximum again from
    // the current effects and count.
    controller->Initialize(wallet, c.evolveCount);
    EXPECT_EQ(evolve->MaxLevel(), c.maxLevel) << c.evolveCount;
  }
  evolve->Effects = {3.f};
  controller->Initialize(wallet, 10);
  // With effects of 3 and a count of 10 the maximum is 5, so the stored level sits exactly on it.
  prefs().SetInt("EvolveUpgradeItem", 5);
  EXPECT_TRUE(evolve->IsAtMaxLevel());
  EXPECT_FALSE(controller->CanLevelUpUpgradeItem(evolve));
  EXPECT_FALSE(controller->TryUpgradeItem(evolve));
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 1000.f);
  // Items without a maximum are never at it.
  prefs().SetInt("PowerUpgradeItem", 5000);
  // A maximum of 0 means that there is none, so IsAtMaxLevel must not compare the level with it.
  EXPECT_EQ(power->MaxLevel(), 0);
  EXPECT_FALSE(power->IsAtMaxLevel());
}

TEST_F(Upgrades, StoredLevelsSurviveANewController) {
  Initialize();
  ASSERT_TRUE(controller->TryUpgradeItem(power));
  ASSERT_TRUE(controller->TryUpgradeItem(income));
  // The new controller has fresh items, so a level of 2 can reach them only through the
  // preferences.
  UpgradesController* next = MakeController();
  next->Initialize(wallet, 100);
  EXPECT_EQ(next->GetUpgradeItem<game::PowerUpgradeItem>()->ReadableLevelIndex(), 2);
  EXPECT_EQ(next->GetUpgradeItem<IncomeUpgradeItem>()->ReadableLevelIndex(), 2);
  EXPECT_EQ(next->GetUpgradeItem<game::RateUpgradeItem>()->ReadableLevelIndex(), 1);
  // Deleting every preference (a save reset) brings level 1 back.
  prefs().DeleteAll();
  // No Initialize follows the deletion; the same item reads level 1 on its next call.
  EXPECT_EQ(next->GetUpgradeItem<game::PowerUpgradeItem>()->ReadableLevelIndex(), 1);
}

TEST_F(Upgrades, TheIncomeItemDrivesTheWalletsMultiplierAndNeverZeroesIt) {
  // Stored before Initialize, because that call is what first gives the wallet the multiplier of
  // the current level.
  prefs().SetInt("IncomeUpgradeItem", 2);
  income->Effects = {1.f, 1.5f};
  Initialize();
  EXPECT_FLOAT_EQ(wallet.IncomeMultiplier(), 1.5f);
  ASSERT_TRUE(controller->TryUpgradeItem(income));
  // Level 3 lies past the table, so the last step carries on: 1.5 + 0.5 = 2.
  EXPECT_FLOAT_EQ(wallet.IncomeMultiplier(), 2.f);  // set before OnItemUpgraded is heard
  const float before = wallet.CurrencyAmount();
  wallet.AddCurrency({"enemy_kill_reward", 10.f, true});
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), before + 20.f);

  // Whatever the table says, a level never multiplies incomes by 0 or less.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The stored level is 3 by now. The last table starts above 0 but falls by 1 a level, so level 3
  // reads 2, 1, 0: a check of the entries alone would miss it.
  for (const std::vector<float>& table :
       {std::vector<float>{0.f}, std::vector<float>{-2.f}, std::vector<float>{nan}, std::vector<float>{},
        std::vector<float>{2.f, 1.f}}) {
    log.Clear();
    income->Effects = table;
    controller->Initialize(wallet, 100);
    EXPECT_GT(wallet.IncomeMultiplier(), 0.f) << table.size();
    // Infinity would pass the comparison with 0, so it needs a check of its own.
    EXPECT_TRUE(std::isfinite(wallet.IncomeMultiplier()));
    const float start = wallet.CurrencyAmount();
    wallet.AddCurrency({"enemy_kill_reward", 10.f, true});
    EXPECT_GT(wallet.CurrencyAmount(), start);
  }
  // The log is cleared at the start of each round, so this error belongs to the last table, the
  // one that falls to 0 at level 3.
  EXPECT_TRUE(log.Contains("IncomeUpgradeItem: the income multiplier of level 3 reads", engine::LogLevel::Error));
}

TEST_F(Upgrades, RemoteValuesReplaceTablesAndBadOnesAreRefused) {
  Remote(R"({"PowerUpgradeItemPrices": "10_ 20 _30", "PowerUpgradeItemEffects": "1.5_2",
             "RateUpgradeItemPrices": "7", "Priority": 4, "DisplayName": "Boost",
             "IncomeUpgradeItemEffects": "1_0.5", "RangeUpgradeItemPrices": "",
             "EvolveUpgradeItemEffects": "5_x", "EvolveUpgradeItemPrices": "100_50"})");
  // Copies, not references: the checks below need the values from before the remote config is
  // applied.
  const std::vector<int> rangePrices = controller->GetUpgradeItem<game::RangeUpgradeItem>()->Prices;
  const std::vector<float> incomeEffects = income->Effects, evolveEffects = evolve->Effects;
  const std::vector<int> evolvePrices = evolve->Prices;
  controller->ApplyRemoteConfig();
  EXPECT_TRUE(controller->IsRemoteConfigApplied());
  // Each item reads its own tables; the shared keys reach all five.
  EXPECT_EQ(power->Prices, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(power->Effects, (std::vector<float>{1.5f, 2.f}));
  EXPECT_EQ(controller->GetUpgradeItem<game::RateUpgradeItem>()->Prices, (std::vector<int>{7}));
  EXPECT_EQ(evolve->Priority, 4);
  EXPECT_EQ(income->DisplayName, "Boost");
  // Tables the items cannot use keep their values, each refusal named by its key.
  EXPECT_EQ(income->Effects, incomeEffects);
  EXPECT_EQ(controller->GetUpgradeItem<game::RangeUpgradeItem>()->Prices, rangePrices);
  EXPECT_EQ(evolve->Effects, evolveEffects);
  EXPECT_EQ(evolve->Prices, evolvePrices);
  for (const char* text : {"remote config 'IncomeUpgradeItemEffects': the last step falls",
                           "remote config 'RangeUpgradeItemPrices': the price table is empty",
                           "remote config 'EvolveUpgradeItemPrices': the last step falls"})
    EXPECT_TRUE(log.Contains(text, engine::LogLevel::Error)) << text;
  // A table with an entry that is not a number is reported as a warning, unlike the readable but
  // unusable tables above, which are errors.
  EXPECT_TRUE(log.Contains("EvolveUpgradeItemEffects", engine::LogLevel::Warning));

  // A multiplier of 0 from remote values never reaches the wallet.
  Initialize();
  // A single entry has no falling step, so this table must be refused for its value of 0.
  Remote(R"({"IncomeUpgradeItemEffects": "0"})");
  controller->ApplyRemoteConfig();
  EXPECT_EQ(income->Effects, incomeEffects);
  // After the refusal the wallet and the item still agree on the multiplier.
  EXPECT_FLOAT_EQ(wallet.IncomeMultiplier(), income->Effect());
  EXPECT_TRUE(log.Contains("income multiplier 0 is 0", engine::LogLevel::Error));
}

TEST_F(Upgrades, DebugDowngradeOnlyWithTheConsoleOpenAndNeverBelowLevelOne) {
  Initialize();
  std::vector<int> levels;
  auto sub = power->OnUpgraded.Subscribe([&](UpgradeItemBase*, int level) { levels.push_back(level); });
  prefs().SetInt("PowerUpgradeItem", 2);
  power->DebugApplyDowngradeOneLevel();
  EXPECT_EQ(power->ReadableLevelIndex(), 2);
  EXPECT_TRUE(levels.empty());
  // The open console is what permits the downgrade; the same call just before it changed nothing
  // and raised nothing.
  engine::debug::Console::Get().Show();
  power->DebugApplyDowngradeOneLevel();
  power->DebugApplyDowngradeOneLevel();
  engine::debug::Console::Get().Hide();
  EXPECT_EQ(power->ReadableLevelIndex(), 1);
  // The first call goes from 2 to 1. The second stays at 1 yet still raises the event, so
  // listeners can hear the same level twice.
  EXPECT_EQ(levels, (std::vector<int>{1, 1}));

  int resets = 0;
  auto resetSub = power->OnReset.Subscribe([&](UpgradeItemBase*) { ++resets; });
  prefs().SetInt("PowerUpgradeItem", 7);
  // The console is hidden again here, so a reset, unlike a downgrade, does not depend on it.
  power->ResetSaveData();
  EXPECT_EQ(power->ReadableLevelIndex(), 1);
  EXPECT_EQ(resets, 1);
}

TEST_F(Upgrades, ALevelTheStoreRefusesIsNotPaidFor) {
  PlayerWallet pocket("Pocket", 0, 0, false);  // in memory: only the level needs the store
  pocket.SetCurrencyAmount(500.f);
  controller->Initialize(pocket, 100);
  // Reopening the same file read-only keeps stored levels readable while a write fails, which is
  // the one failure this test wants.
  prefs().Close();
  ASSERT_TRUE(prefs().OpenReadOnly(temp.path() / "prefs.sqlite3"));
  EXPECT_FALSE(controller->TryUpgradeItem(power));
  // The balance is compared after the whole attempt, so the test fixes the outcome and not whether
  // the charge is skipped or given back.
  EXPECT_FLOAT_EQ(pocket.CurrencyAmount(), 500.f);
  EXPECT_EQ(power->ReadableLevelIndex(), 1);
  // Tells this refusal from one for lack of money: the attempt got as far as storing the level.
  EXPECT_TRUE(log.Contains("PowerUpgradeItem: the new level could not be stored", engine::LogLevel::Error));
}

}  // namespace
