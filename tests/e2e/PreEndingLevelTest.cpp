// A small level that ends in a pre-ending grid, played whole headless by the real player through the
// demo flow (the gameplay controller of today): the player runs straight down the middle lane, the
// front block of that lane shoots, the deflected shots break it, the player runs over its money pile
// and is paid, and the block behind it, too strong to break in time, kills the player on contact.
#include <gtest/gtest.h>

#include "game/feedback/DeathMoment.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/demo/DeflectDemo.h"
#include "content/load/LevelFile.h"
#include "engine/core/Ref.h"
#include "game/core/GameManager.h"
#include "game/economy/PlayerWallet.h"
#include "game/ending/PreEndingRoadBreakable.h"
#include "game/ending/PreEndingRoadBreakableManager.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "tests/game/GameFixture.h"

namespace {

constexpr const char* kBlocksLevel = R"({
  "format": 1, "ID": 601, "name": "Block strip",
  "roads": [
    { "kind": "spline", "type": "linear",
      "points": [ { "position": [0, 0, 0], "width": 6 }, { "position": [0, 0, 30], "width": 6 } ] },
    { "kind": "preEnding", "type": "linear",
      "points": [ { "position": [0, 0, 0], "width": 6 }, { "position": [0, 0, 35], "width": 6 } ] },
    { "kind": "ending", "finish": [0, 0, 15], "width": 6 }
  ]
})";

class PreEndingLevel : public game_testing::GameFixture {};

TEST_F(PreEndingLevel, TheRunnerShootsIntoTheGridCollectsThePileAndDiesOnTheBlockStillStanding) {
  const content::LevelParse parsed = content::ParseLevel(nlohmann::json::parse(kBlocksLevel), "blocks.json");
  ASSERT_TRUE(parsed.level) << (parsed.problems.empty() ? "" : parsed.problems[0].ToString());
  content::DeflectDemoSettings settings;
  settings.level = *parsed.level;
  settings.addThrowers = false;
  content::DeflectDemoFlow* flow = content::BuildDeflectDemo(scene, settings);
  ASSERT_NE(flow, nullptr);
  // Weak guns (a shot deals 1 or 2 and flies at most 60 m), with two rows: the front row breaks in
  // time, the second never does.
  auto& c = game::GameConfigs::Instance();
  c.GunMinPowerDamage = 1.f;
  c.GunMaxPowerDamage = 2.f;
  c.GunMinRateProjectileCount = 1.f;
  c.GunMaxRateProjectileCount = 2.f;
  c.GunMinRangeDistance = 30.f;
  c.GunMaxRangeDistance = 60.f;
  c.PreEndingRoadDepth = {2};
  c.PreEndingRoadBreakableHealth = {2, 100000};
  c.PreEndingRoadBreakableMoneyReward = {30.f, 50.f};
  Step(1);  // the flow sets the level and the player up
  game::RunnerLevel* level = flow->level.Get();
  ASSERT_NE(level, nullptr);
  game::PreEndingSplineRoad* road = level->roadManager->PreEndingRoad();
  ASSERT_NE(road, nullptr);
  ASSERT_EQ(road->PreEndingRoadBreakables.size(), 6u);
  std::vector<engine::Ref<game::PreEndingRoadBreakable>> blocks(road->PreEndingRoadBreakables.begin(),
                                                                road->PreEndingRoadBreakables.end());
  game::PlayerWallet& wallet = *game::GameManager::ExistingInstance()->MainWallet();
  const float startMoney = wallet.CurrencyAmount();
  std::vector<std::string> sources;
  auto paid = wallet.OnCurrencyChanged.Subscribe(
      [&](game::PlayerWallet&, const game::PlayerWallet::TransactionData& t) { sources.push_back(t.SourceID); });
  bool success = true, finished = false;
  auto end = flow->gameplay->OnGameplayFinished.Subscribe([&](bool s) {
    finished = true;
    success = s;
  });

  for (int frame = 0; frame < 60 * 30 && !finished; ++frame) Step(1);
  ASSERT_TRUE(finished) << flow->Tally().Summary();
  EXPECT_FALSE(success);  // died on a block, not at the end of the road
  game::MainPlayerController* player = flow->gameplay->GetMainPlayerController();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->IsDead());
  // The middle lane's front block fell to its own shots deflected back; the lanes beside it and the
  // row behind still stand.
  EXPECT_FALSE(blocks[1]) << flow->Tally().Summary();
  for (int i : {0, 2, 3, 4, 5}) EXPECT_TRUE(blocks[static_cast<std::size_t>(i)]) << i;
  EXPECT_GT(flow->Tally().deflected, 0);
  // Its pile paid once, as the pre-ending reward, and the player died just in front of the block behind
  // (and was knocked back off it).
  EXPECT_EQ(std::count(sources.begin(), sources.end(), "breakable_reward"), 1);
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount() - startMoney, 30.f * wallet.IncomeMultiplier());
  const float blockZ = blocks[4]->transform().Position().z;
  EXPECT_NEAR(player->transform().Position().z, blockZ - 0.6f - game::DeathMoment::kKnockDistance, 1.2f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
