#include "game/ending/PreEndingRoadBreakableManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/elements/TurretTestSupport.h"
#include "tests/game/ending/PreEndingTestSupport.h"

using namespace pre_ending_testing;
using engine::vec3;

namespace {

class PreEndingRoadBreakableManagerTest : public PreEndingFixture {
 protected:
  // The player at `distance` along the (straight) level, in column `column`'s lane.
  void PlayerAt(float distance, int column) {
    level->UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance(vec3(kColumnX[column], 1.f, distance),
                                                                            distance);
  }
  // Which blocks' turrets are locked on the player, row by row ("x" locked, "." not, " " gone).
  std::string Locked() const {
    std::string out;
    for (int row = 0; row < road->DepthCount(); ++row) {
      if (row > 0) out += '|';
      for (int column = 0; column < 3; ++column) {
        const game::PreEndingRoadBreakable* block = manager->Breakable(row, column);
        out += !block ? ' ' : block->turret->LockedToTarget() ? 'x' : '.';
      }
    }
    return out;
  }
};

TEST_F(PreEndingRoadBreakableManagerTest, OnlyTheFrontRowShootsUntilABlockFallsOrThePlayerPassesARow) {
  Build(1);  // 4 rows
  Arm();
  ASSERT_TRUE(manager->IsInitialized());
  ASSERT_TRUE(manager->IsActive());
  EXPECT_EQ(manager->Breakable(3, 2), Block(3, 2));

  PlayerAt(kRow0 - 31.f, 1);  // beyond the 30 m range
  EXPECT_EQ(Locked(), "...|...|...|...");
  PlayerAt(kRow0 - 10.f, 1);  // in range, in the middle lane: only the front block of that lane
  EXPECT_EQ(Locked(), ".x.|...|...|...");

  Block(0, 1)->TakeDamage(100);  // the block behind may shoot at once, the one after it not yet
  EXPECT_EQ(manager->Track(1), 1);
  PlayerAt(kRow0 - 10.f, 1);
  EXPECT_EQ(Locked(), ". .|.x.|...|...");

  // Past row 1 by half a spacing in the left lane: depth 2 opens rows 0 to 2 of every column; the
  // rows behind the player and the lanes beside it stay quiet.
  PlayerAt(kRow0 + 15.5f, 0);
  EXPECT_EQ(manager->Track(0), 2);
  EXPECT_EQ(manager->Track(2), 2);
  EXPECT_EQ(Locked(), ". .|...|x..|...");
  // A block that falls behind the player never takes a track back below the depth passed.
  Block(0, 0)->TakeDamage(100);
  EXPECT_EQ(manager->Track(0), 2);
}

// The blocks' turrets rest facing the oncoming runner, so a front turret fires a moment after the
// runner comes into its zone instead of first turning round.
TEST_F(PreEndingRoadBreakableManagerTest, TurretsRestFacingTheRunnerAndFireSoonAfterLocking) {
  game::GameConfigs::Instance().TurretAngularRotationSpeed = 180.f;  // degrees per second, as shipped
  Build();
  Arm();
  for (int column = 0; column < 3; ++column) {
    const game::TurretVisual* look = Block(0, column)->turret->turretVisualController->ActiveTurretVisual();
    ASSERT_NE(look, nullptr);
    const vec3 facing = look->followingHeadTransform->Forward();
    EXPECT_LT(facing.z, -0.8f) << "column " << column;
  }
  game::ProjectileThrower* gun = Block(0, 1)->turret->projectileThrower;
  int frames = 0;
  for (; frames < 20 && !gun->IsActive(); ++frames) {
    PlayerAt(kRow0 - 10.f, 1);
    Step(1);
  }
  EXPECT_TRUE(gun->IsActive()) << "still turning after " << frames << " frames";
}

TEST_F(PreEndingRoadBreakableManagerTest, SwitchedOffEveryTurretDropsItsLockAndUpdatesAreIgnored) {
  Build(1);
  Arm();
  PlayerAt(kRow0 - 10.f, 1);
  PlayerAt(kRow0 - 10.f, 0);  // a lane change moves the lock
  EXPECT_EQ(Locked(), "x..|...|...|...");
  manager->SetActiveState(false);
  EXPECT_EQ(Locked(), "...|...|...|...");
  PlayerAt(kRow0 + 25.f, 1);
  EXPECT_EQ(Locked(), "...|...|...|...");
  EXPECT_EQ(manager->Track(1), 0);  // no depth recorded while off
  manager->SetActiveState(true);
  PlayerAt(kRow0 - 10.f, 2);
  EXPECT_EQ(Locked(), "..x|...|...|...");
}

TEST_F(PreEndingRoadBreakableManagerTest, WeaponStatsReachTheTurretsOfTheBlocksStillStanding) {
  turret_testing::FakeGateTypes gates;
  Build();
  Arm();
  Block(0, 0)->TakeDamage(100);
  level->UpdateAttackerContainerManagerUpgradeStats(1.f, 2.f, 3.f);
  level->UpdateAttackerContainerManagersGateStats(gates.Range(), 4.f);
  level->UpdateAttackerContainerManagersGateStats(gates.Generic(), 9.f);  // names no stat
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column) {
      const game::PreEndingRoadBreakable* block = manager->Breakable(row, column);
      if (!block) continue;
      SCOPED_TRACE(testing::Message() << row << "," << column);
      game::ProjectileThrowerStats& s = block->turret->projectileThrower->Stats();
      EXPECT_EQ(s.Power.BasePercent(), 50.f);
      EXPECT_EQ(s.Rate.UpgradePercent(), 2.f);
      EXPECT_EQ(s.Range.MathGatePercent(), 4.f);
      EXPECT_EQ(s.Power.MathGatePercent(), 0.f);
    }
}

}  // namespace
