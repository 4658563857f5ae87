// The debug option sheet over the main scene as the executable builds it: each option changes what it
// says, a level reloaded under the open sheet leaves its options reading the new level, and options
// whose object is gone read empty and write nothing.
#include "game/utilities/debug/DebugOptions.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/debug/Console.h"
#include "game/economy/UpgradeItems.h"
#include "game/runner/roads/EndingAreaBase.h"
#include "game/economy/UpgradesController.h"
#include "game/feedback/CameraController.h"
#include "tests/e2e/MainSceneLoop.h"

namespace {

using game::DebugOptions;
using game::GameState;

// Runs the options against a live main scene that has reached its menu. Tests write either through
// the console, by category and name, or straight through the setters, which skips whatever limits
// the console applies. The results are then read from the game objects as well as from the
// options.
class DebugOptionsTest : public e2e_testing::MainSceneLoop {
 protected:
  void SetUp() override {
    Build();
    // A failed assertion in SetUp keeps the test body from running, so the tests can use options
    // without checking it for null.
    ASSERT_TRUE(StepUntil(GameState::Menu, 200));
    options = DebugOptions::Current();
    ASSERT_NE(options, nullptr);
  }
  // The console is shared and its visibility changes what the setters do, such as allowing
  // downgrades, so it must not stay open for the next test.
  void TearDown() override { engine::debug::Console::Get().Hide(); }

  engine::debug::Console& console() { return engine::debug::Console::Get(); }
  game::PowerUpgradeItem* power() { return gameplay->upgradesController->GetUpgradeItem<game::PowerUpgradeItem>(); }
  // Looked up on each call, because reloading a level replaces the player and a stored pointer
  // would refer to the old one.
  game::RunnerFollowerBase* follower() { return gameplay->GetMainPlayerController()->runnerFollower; }
  // Distance along the level at which the road begins; the end distance is required by the call
  // but not used.
  float RoadStart(const game::RoadBase* road) {
    float start = 0.f, end = 0.f;
    gameplay->CurrentLevel()->roadManager->GetStartEndDistanceForRoad(road, start, end);
    return start;
  }

  DebugOptions* options = nullptr;
};

TEST_F(DebugOptionsTest, TheSheetListsEveryCategoryInOrder) {
  std::vector<std::string> categories;
  for (const auto& category : console().Sheet()) categories.push_back(category.name);
  // Comparing whole vectors checks the order and the absence of extra categories as well as the
  // names.
  EXPECT_EQ(categories, (std::vector<std::string>{"Main Controls", "Level", "Teleportation", "Upgrades",
                                                  "Gameplay - Main Player", "Camera", "Cheats"}));
  const auto* clamp = console().Find("Camera", "PositionClampFactor");
  ASSERT_NE(clamp, nullptr);
  // The range has to be present before the next lines dereference it.
  ASSERT_TRUE(clamp->intRange);
  EXPECT_EQ(clamp->intRange->min, 0);
  EXPECT_EQ(clamp->intRange->max, 100);
}

TEST_F(DebugOptionsTest, JumpToLevelReloadsAtTheLevelAndIgnoresZero) {
  EXPECT_EQ(options->JumpToLevel(), 1);
  ASSERT_TRUE(console().SetValue("Level", "JumpToLevel", 3));
  // The option counts levels from 1 and the level index counts from 0, so option 3 lands on index
  // 2 and still reads back as 3.
  EXPECT_EQ(levels->LinearLevelIndex(), 2);
  EXPECT_EQ(game->CurrentGameState(), GameState::Menu);
  EXPECT_EQ(options->JumpToLevel(), 3);
  EXPECT_TRUE(log.Contains("menu of level 3", engine::LogLevel::Info));

  // Values below 1 name no level, so the index stays at 2. The valid 1 afterwards shows that the
  // option still works.
  options->SetJumpToLevel(0);
  options->SetJumpToLevel(-4);
  EXPECT_EQ(levels->LinearLevelIndex(), 2);
  options->SetJumpToLevel(1);
  EXPECT_EQ(levels->LinearLevelIndex(), 0);
}

TEST_F(DebugOptionsTest, UpgradeLevelsRiseFreeAndFallOnlyWhileThePanelIsVisible) {
  const float money = game->MainWallet()->CurrencyAmount();
  options->SetSetPowerUpgradeLevel(4);
  EXPECT_EQ(power()->ReadableLevelIndex(), 4);
  EXPECT_EQ(options->SetPowerUpgradeLevel(), 4);
  EXPECT_FLOAT_EQ(game->MainWallet()->CurrencyAmount(), money);  // no payment

  int raised = 0;
  // Counts level change notifications, which also come when the level goes down.
  auto sub = power()->OnUpgraded.Subscribe([&](game::UpgradeItemBase*, int) { ++raised; });
  options->SetSetPowerUpgradeLevel(4);  // the same level changes nothing
  EXPECT_EQ(raised, 0);

  options->SetSetPowerUpgradeLevel(2);  // panel hidden: no downgrade
  EXPECT_EQ(power()->ReadableLevelIndex(), 4);
  console().Show();
  options->SetSetPowerUpgradeLevel(0);  // 0 means level 1
  EXPECT_EQ(power()->ReadableLevelIndex(), 1);
  // The drop from level 4 to level 1 notifies once per level: 4 to 3, 3 to 2 and 2 to 1. The two
  // ignored calls before it added nothing.
  EXPECT_EQ(raised, 3);

  // Three different values, so an option wired to the wrong upgrade would show up when read back.
  options->SetSetIncomeUpgradeLevel(3);
  options->SetSetRateUpgradeLevel(2);
  options->SetSetRangeUpgradeLevel(5);
  EXPECT_EQ(options->SetIncomeUpgradeLevel(), 3);
  EXPECT_EQ(options->SetRateUpgradeLevel(), 2);
  EXPECT_EQ(options->SetRangeUpgradeLevel(), 5);
}

TEST_F(DebugOptionsTest, TeleportsPutThePlayerJustBeforeThePreEndingAndTheEnding) {
  game::RoadManager* roads = gameplay->CurrentLevel()->roadManager;
  // Both roads are measured below, so a level without one of them ends the test here.
  ASSERT_TRUE(roads->PreEndingRoad() && roads->EndingRoad());
  options->TeleportToPreEnding();
  // The player lands 5 before the start of the road and its sideways offset goes back to 0. The
  // ending uses a gap of 1.
  EXPECT_FLOAT_EQ(follower()->ActiveRoadDistance(), RoadStart(roads->PreEndingRoad()) - 5.f);
  EXPECT_FLOAT_EQ(follower()->ActiveRoadOffset(), 0.f);
  ASSERT_TRUE(console().Press("Teleportation", "TeleportToEnding"));
  EXPECT_FLOAT_EQ(follower()->ActiveRoadDistance(), RoadStart(roads->EndingRoad()) - 1.f);
}

TEST_F(DebugOptionsTest, RunnerTuningStaysInsideTheFieldRanges) {
  struct Case {
    // A field name with a value it accepts and one it must refuse.
    const char* name;
    float good;
    float bad;
  };
  // The speed takes 12 and refuses 1e7. The radius refuses both zero and a negative number, and
  // its last good value, 3, is what the check after the loop expects.
  for (const Case& c : {Case{"MainPlayerRunnerForwardSpeed", 12.f, 1e7f}, Case{"MainPlayerInputRadiusInInch", 0.5f, 0.f},
                        Case{"MainPlayerInputRadiusInInch", 3.f, -1.f}}) {
    const DebugOptions::Property* property = DebugOptions::FindProperty(c.name);
    ASSERT_NE(property, nullptr) << c.name;
    ASSERT_TRUE(console().SetValue("Gameplay - Main Player", c.name, c.good));
    EXPECT_EQ(property->get(*options), c.good) << c.name;
    // SetValue returns true even for a refused value, so only reading the property back shows
    // whether it was kept.
    ASSERT_TRUE(console().SetValue("Gameplay - Main Player", c.name, c.bad));
    EXPECT_EQ(property->get(*options), c.good) << c.name << " took " << c.bad;
  }
  // Every ordered comparison with NaN is false, so a range test written as "below min or above
  // max" would let it through.
  options->SetMainPlayerInputRadiusInInch(std::numeric_limits<float>::quiet_NaN());  // past the console
  EXPECT_EQ(options->MainPlayerInputRadiusInInch(), 3.f);
  // The option writes to the shared GameConfigs instance, so the speed has to be visible there
  // too.
  EXPECT_FLOAT_EQ(game::GameConfigs::Instance().MainPlayerRunnerForwardSpeed, 12.f);
  EXPECT_TRUE(log.Contains("MainPlayerRunnerForwardSpeed kept at 12", engine::LogLevel::Warning));
}

TEST_F(DebugOptionsTest, CameraGoalsAndMoneyChangeWhatTheySay) {
  game::CameraController* camera = gameplay->cameraController.Get();
  options->SetDistance(11.f);
  options->SetHeight(3.5f);
  options->SetPanAngle(15.f);
  options->SetTiltAngle(35.f);
  ASSERT_TRUE(console().SetValue("Camera", "PositionClampFactor", 250));  // the console keeps it in 0..100
  EXPECT_FLOAT_EQ(camera->distance, 11.f);
  EXPECT_FLOAT_EQ(camera->height, 3.5f);
  EXPECT_FLOAT_EQ(camera->panAngle, 15.f);
  EXPECT_FLOAT_EQ(camera->tiltAngle, 35.f);
  EXPECT_EQ(camera->positionClampFactor, 100);
  // The getter reads back the goal that the camera now holds.
  EXPECT_EQ(options->Distance(), 11.f);

  const float money = game->MainWallet()->CurrencyAmount();
  game->MainWallet()->SetIncomeMultiplier(2.f);  // not raw income: the multiplier stays out of it
  options->AddMoney_5K();
  ASSERT_TRUE(console().Press("Cheats", "AddMoney_500K"));
  // 5000 + 500000 = 505000. Had the multiplier of 2 applied, the wallet would have gained 1010000.
  EXPECT_FLOAT_EQ(game->MainWallet()->CurrencyAmount(), money + 505000.f);
}

TEST_F(DebugOptionsTest, RefreshAllNamesEveryPropertyAndForceApplyKeepsTheValues) {
  std::vector<std::string> named, viaInterface;
  // The names are copied into strings, since a string_view only borrows its characters and may not
  // outlive the call.
  auto a = options->PropertyChanged.Subscribe([&](DebugOptions*, std::string_view name) { named.emplace_back(name); });
  auto b = options->InterfacePropertyChangedEventHandler.Subscribe(
      [&](DebugOptions*, const DebugOptions::PropertyChangedEventArgs& e) { viaInterface.emplace_back(e.PropertyName); });
  options->RefreshAll();
  ASSERT_EQ(named.size(), DebugOptions::Properties().size());
  // Both events must report the same names in the same order.
  EXPECT_EQ(named, viaInterface);
  EXPECT_EQ(named.front(), "JumpToLevel");

  // Rewriting JumpToLevel reloads the level (the camera takes its stage goals again); the rest
  // keeps what it held.
  options->SetSetRangeUpgradeLevel(3);
  options->SetMainPlayerRunnerForwardSpeed(9.f);
  options->ForceApplySetMethods();
  EXPECT_EQ(options->SetRangeUpgradeLevel(), 3);
  EXPECT_EQ(options->MainPlayerRunnerForwardSpeed(), 9.f);
  // JumpToLevel read 1, so writing it back reloads index 0 and the game returns to the menu on the
  // same level.
  EXPECT_EQ(levels->LinearLevelIndex(), 0);
  EXPECT_EQ(game->CurrentGameState(), GameState::Menu);
}

TEST_F(DebugOptionsTest, ALevelReloadedWithTheSheetOpenLeavesNoStaleOption) {
  console().Show();
  // Kept only to compare addresses. Its object is destroyed during the steps below, so it must not
  // be dereferenced after them.
  game::MainPlayerController* before = gameplay->GetMainPlayerController();
  ASSERT_TRUE(console().Press("Level", "ReloadCurrentLevel"));
  Step(2);  // the old level and its player are destroyed at the end of the frame
  ASSERT_NE(gameplay->GetMainPlayerController(), nullptr);
  EXPECT_NE(gameplay->GetMainPlayerController(), before);
  console().Refresh();  // the open sheet re-reads every option against the new level
  options->TeleportToPreEnding();
  // The follower and the road are both looked up again here, so this passes only if the teleport
  // moved the new player on the new level.
  EXPECT_FLOAT_EQ(follower()->ActiveRoadDistance(), RoadStart(gameplay->CurrentLevel()->roadManager->PreEndingRoad()) - 5.f);
}

TEST_F(DebugOptionsTest, OptionsWhoseObjectIsGoneReadEmptyAndWriteNothing) {
  // DestroyNow takes effect at once, so the options are checked with no step in between.
  scene.DestroyNow(&gameplay->cameraController->sceneObject());
  // An empty optional tells a missing camera apart from a real distance of 0.
  EXPECT_EQ(options->Distance(), std::nullopt);
  EXPECT_EQ(options->PositionClampFactor(), std::nullopt);
  options->SetTiltAngle(40.f);  // nothing to write into, and nothing breaks
  console().Show();
  console().Refresh();
  // The sheet has no empty state for a number and shows 0. std::get also checks that the entry
  // still holds a float.
  EXPECT_EQ(std::get<float>(console().Find("Camera", "Distance")->shown), 0.f);

  // With the game object gone too, the options for level, upgrades, money and teleports lose what
  // they act on.
  scene.DestroyNow(&game->sceneObject());
  EXPECT_EQ(options->JumpToLevel(), std::nullopt);
  EXPECT_EQ(options->SetPowerUpgradeLevel(), std::nullopt);
  options->SetJumpToLevel(2);
  options->AddMoney_5K();
  options->TeleportToEnding();
  options->ForceApplySetMethods();
  console().Refresh();
  // The jump to level 2 would have moved the index to 1, so 0 shows that nothing was written.
  EXPECT_EQ(levels->LinearLevelIndex(), 0);
}

}  // namespace
