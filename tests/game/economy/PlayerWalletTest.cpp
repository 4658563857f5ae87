/*
 * Checks a currency wallet that can keep its balance in the preferences store and reports each
 * real change to subscribers. The fixture subscribes to a saved wallet and records every
 * transaction, along with the balance seen inside the event. The tests then buy, add or set
 * amounts and compare the records with the wallet and the store. A change that is refused, has no
 * effect or cannot be stored must raise no event.
 */
#include "game/economy/PlayerWallet.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

using game::PlayerWallet;

namespace {

class Wallet : public game_testing::GameFixture {
 protected:
  // A saved wallet with the key "MainWallet", an initial amount of 250 and icon 0.
  Wallet() : wallet("MainWallet", 250, 0, true) {
    sub = wallet.OnCurrencyChanged.Subscribe([this](PlayerWallet& w, const PlayerWallet::TransactionData& d) {
      seen.push_back(d);
      balanceInEvent.push_back(w.CurrencyAmount());
    });
  }
  PlayerWallet wallet;
  std::vector<PlayerWallet::TransactionData> seen;
  std::vector<float> balanceInEvent;
  // Declared last, so it is destroyed first, before the vectors its handler writes to.
  engine::Subscription sub;
};

TEST_F(Wallet, FreshInstallShowsTheInitialAmountAndAPurchaseIsStored) {
  // The initial amount is only shown; the key is not written until the first change.
  EXPECT_FALSE(prefs().HasKey("MainWallet"));
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 250.f);
  EXPECT_TRUE(wallet.TryPurchase(100, "PowerUpgradeItem"));
  EXPECT_FLOAT_EQ(prefs().GetFloat("MainWallet"), 150.f);
  ASSERT_EQ(seen.size(), 1u);
  const auto& d = seen[0];
  EXPECT_EQ(d.SourceID, "PowerUpgradeItem");
  EXPECT_FLOAT_EQ(d.StartAmount, 250.f);
  EXPECT_FLOAT_EQ(d.ChangeAmount, -100.f);
  EXPECT_FLOAT_EQ(d.FinalAmount, 150.f);
  EXPECT_FALSE(d.IsIncremented);
  EXPECT_EQ(d.CurrencyAnimation, PlayerWallet::CurrencyAnimation::Text);
  EXPECT_FALSE(d.ScreenPosition.has_value());
  EXPECT_FLOAT_EQ(balanceInEvent[0], 150.f);  // subscribers see the stored balance

  // One more than the 150 left, so it is refused without an event.
  EXPECT_FALSE(wallet.TryPurchase(151, "PowerUpgradeItem"));
  EXPECT_EQ(seen.size(), 1u);
  // A second wallet on the same key reads the same store.
  EXPECT_FLOAT_EQ(PlayerWallet("MainWallet", 0, 0, true).CurrencyAmount(), 150.f);
}

TEST_F(Wallet, RawIncomesUseTheMultiplier) {
  // Only raw income is multiplied: 10 x 1.5 takes 250 to 265, while the second 10 is added as it
  // is and gives 275.
  wallet.SetIncomeMultiplier(1.5f);
  wallet.AddCurrency({"enemy_kill_reward", 10.f, true});
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 265.f);
  wallet.AddCurrencyWithBlast({"level_complete_bonus_multiplier", 10.f, false}, engine::vec2(30.f, 40.f));
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 275.f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].IsIncremented);
  EXPECT_FLOAT_EQ(seen[0].ChangeAmount, 15.f);
  EXPECT_EQ(seen[1].CurrencyAnimation, PlayerWallet::CurrencyAnimation::Blast);
  EXPECT_EQ(seen[1].ScreenPosition, engine::vec2(30.f, 40.f));
  // No camera in the scene: a world position gives no screen point.
  wallet.AddCurrencyWithSimpleAnim({"breakable_reward", 1.f, false}, engine::vec3(0.f));
  EXPECT_FALSE(seen[2].ScreenPosition.has_value());
}

TEST_F(Wallet, BalanceChecksAndClampingAtZero) {
  wallet.SetExactCurrency(0.f);
  EXPECT_TRUE(wallet.HaveEnoughBalance(0));
  // A negative price is refused even though a balance of 0 is larger than -1.
  EXPECT_FALSE(wallet.HaveEnoughBalance(-1));
  // Going from 250 to 0 above raised an event, which must not count here.
  seen.clear();
  wallet.SetExactCurrency(0.f);                   // no change, no event
  wallet.AddCurrency({"", -5.f, false});          // already at zero: clamped to no change
  wallet.AddCurrency({"x", 0.0000001f, false});   // below the smallest change
  EXPECT_TRUE(seen.empty());
  wallet.SetExactCurrency(40.f);
  // Only 40 is left to take, so the change of -100 is cut to -40.
  wallet.AddCurrency({"", -100.f, false});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[1].ChangeAmount, -40.f);  // the clamped change is what is reported
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 0.f);
  EXPECT_TRUE(seen[0].SourceID.empty());
  // An exact set carries no source ID and does not count as valid transaction data, yet it is
  // reported.
  EXPECT_FALSE(seen[0].IsValidTransactionData());
}

TEST_F(Wallet, AFailedStoreWriteChangesNothing) {
  wallet.SetExactCurrency(120.f);
  // The path is read before closing, to reopen the same file read-only: the balance can still be
  // read, but every write fails.
  const auto file = prefs().File();
  prefs().Close();
  ASSERT_TRUE(prefs().OpenReadOnly(file));
  seen.clear();
  EXPECT_FALSE(wallet.TryPurchase(100, "PowerUpgradeItem"));  // not granted for free
  wallet.AddCurrency({"enemy_kill_reward", 50.f, false});
  EXPECT_TRUE(seen.empty());
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 120.f);
  EXPECT_TRUE(log.Contains("could not be stored", engine::LogLevel::Error));
  EXPECT_FALSE(log.Contains("2147483648"));
}

TEST_F(Wallet, NonFiniteChangesNeverReachTheSave) {
  // NaN compares false with everything, so a plain range check can let it through. It must not be
  // stored, as a later sum would stay NaN.
  wallet.AddCurrency({"x", std::numeric_limits<float>::quiet_NaN(), false});
  wallet.AddCurrency({"x", std::numeric_limits<float>::infinity(), false});
  EXPECT_TRUE(seen.empty());
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 250.f);
}

TEST_F(Wallet, AnUnsavedWalletStartsEmptyAndLeavesTheStoreAlone) {
  // The initial 500 is not used when saving is off.
  PlayerWallet local("Local", 500, 2, false);
  EXPECT_FLOAT_EQ(local.CurrencyAmount(), 0.f);
  local.AddCurrency({"", 7.f, false});
  EXPECT_FLOAT_EQ(local.CurrencyAmount(), 7.f);
  EXPECT_FALSE(prefs().HasKey("Local"));
}

TEST_F(Wallet, TextsWithTheIcon) {
  wallet.SetIncomeMultiplier(1.5f);
  // With the default last argument the text has a sign and one decimal: 12 x 1.5 shows as +18.0.
  EXPECT_EQ(wallet.CreateTextWithIcon(12.f, true, PlayerWallet::IconPlacement::After), "+18.0 <sprite=0>");
  EXPECT_EQ(wallet.CreateTextWithIcon(250, false, PlayerWallet::IconPlacement::After, false), "250 <sprite=0>");
  // The last argument as true shortens large numbers: 1001 x 1.5 = 1501.5 shows as 1.5k. As false
  // it gives a whole number, so the 4.5 below shows as 4.
  EXPECT_EQ(wallet.CreateTextWithIcon(1001, true, PlayerWallet::IconPlacement::Before, true), "<sprite=0> 1.5k");
  EXPECT_EQ(wallet.CreateTextWithIcon(3, true, PlayerWallet::IconPlacement::Before, false), "<sprite=0> 4");
  // The shown raw value matches what the wallet adds: 1.15 x 100 is 115 in the wallet's float product.
  wallet.SetIncomeMultiplier(1.15f);
  // As a float, 1.15 is slightly too small. A product in double would be about 114.999998 and
  // could be cut to 114, while the float product rounds to 115.
  EXPECT_EQ(wallet.CreateTextWithIcon(100, true, PlayerWallet::IconPlacement::After, false), "115 <sprite=0>");
  EXPECT_FLOAT_EQ(wallet.FinalIncomeAmount({"", 100.f, true}), 115.f);
  PlayerWallet other("Other", 0, 3, false);
  EXPECT_EQ(other.CreateTextWithIcon(2.26f, false, PlayerWallet::IconPlacement::Before), "<sprite=3> +2.3");
}

}  // namespace
