// A small level of soldiers and a road turret played whole, headless: the runner follows the road
// while the level hears its position every frame, as the gameplay controller tells it; the soldiers
// shoot from the start of play, a deflected shot kills one, the runner picks up the money it drops,
// the other soldier stops once the runner is past, and the turret turns to the runner and fires only
// while it points at him.
#include <gtest/gtest.h>

#include <vector>

#include "content/load/ContentPaths.h"
#include "content/load/LevelFile.h"
#include "content/scene/LevelBuilder.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameManager.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/economy/PlayerWallet.h"
#include "game/elements/Enemy.h"
#include "game/elements/EnemyManager.h"
#include "game/elements/MoneyRollCollectable.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretManager.h"
#include "game/elements/TurretMount.h"
#include "game/elements/TurretVisualController.h"
#include "game/elements/TurretVisualLevel.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/RunnerFollowerVariants.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "tests/game/GameFixture.h"

namespace {

class TurretsAndEnemiesRun : public game_testing::TunedGameFixture {
 protected:
  TurretsAndEnemiesRun() {
    auto& c = game::GameConfigs::Instance();
    c.TurretAngularRotationSpeed = 120.f;
    c.EvolveTurretDetectNearDistance = 4.f;
    c.EvolveTurretDetectOffset = 3.f;
    c.GunMinRangeDistance = 20.f;
    c.GunMaxRangeDistance = 40.f;
    c.EnemyKillRewardDropRadius = 0.5f;
    engine::PhysicsWorld::Install(scene);
  }
};

TEST_F(TurretsAndEnemiesRun, SoldiersAndATurretShootTheRunnerWhoKillsOneAndCollectsItsMoney) {
  auto* gameManager = scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
  Step();
  ASSERT_NE(gameManager->MainWallet(), nullptr);
  game::PlayerWallet& wallet = *gameManager->MainWallet();
  wallet.SetExactCurrency(0.f);

  const content::LevelParse parse =
      content::LoadLevelFile(content::ContentDirectory() / "levels" / "level_turrets_test.json");
  ASSERT_TRUE(parse.level) << (parse.problems.empty() ? "" : parse.problems[0].ToString());
  game::RunnerLevel* level = engine::Spawn(content::MakeLevelTemplate(*parse.level));
  ASSERT_NE(level, nullptr);
  level->Initialize();
  level->SetActiveState(true);
  auto* enemies = level->GetManager<game::EnemyManager>();
  auto* turrets = level->GetManager<game::TurretManager>();
  ASSERT_NE(enemies, nullptr);
  ASSERT_NE(turrets, nullptr);
  ASSERT_EQ(enemies->Enemies.size(), 2u);
  ASSERT_EQ(turrets->EvolveTurrets.size(), 1u);
  game::Enemy* victim = enemies->Enemies[0];
  game::Enemy* survivor = enemies->Enemies[1];
  game::Turret* turret = turrets->EvolveTurrets[0]->turret;
  ASSERT_NE(turret, nullptr);

  // Preparing the level: the visual level first, then the stats (a rate of 2 shots a second).
  const float maxPercent = game::GameConfigs::Instance().GunStatMaxPercent;
  const int visualLevel = game::TurretVisualLevel::FromRateProgress(0.f, 0.3f * maxPercent);
  EXPECT_EQ(visualLevel, 1);
  level->UpdateAttackerContainerManagersTurretVisualLevel(visualLevel);
  EXPECT_EQ(turret->turretVisualController->ActiveTurretVisual(), turret->turretVisualController->turretVisuals[1]);
  level->UpdateAttackerContainerManagerBaseStats(0.f, maxPercent, 0.f);
  enemies->ActivateAllEnemies();

  int victimShots = 0, survivorShots = 0, turretShots = 0;
  auto s1 = victim->projectileThrower->OnShoot.Subscribe([&] { ++victimShots; });
  auto s2 = survivor->projectileThrower->OnShoot.Subscribe([&] { ++survivorShots; });
  auto s3 = turret->projectileThrower->OnShoot.Subscribe([&] { ++turretShots; });
  bool victimDied = false;
  auto s4 = victim->OnBecomeDead.Subscribe([&](game::Enemy&) { victimDied = true; });

  // The runner: on the main player's layer, in the victim's lane.
  auto* runner = scene.CreateObject("Runner", &level->sceneObject());
  runner->SetLayer(game::TagsAndLayers::MainPlayerLayerIndex());
  auto* controller = runner->AddComponent<engine::CharacterController>();
  controller->radius = 0.4f;
  auto* follower = runner->AddComponent<game::RunnerFollower_CharacterController>();
  follower->controllerWidth = 0.8f;
  follower->Initialize(level->roadManager);
  follower->TeleportToPosition(0.f, victim->GetRunnerLevelObjectTransform()->RoadOffset());
  follower->FinalSpeed().SetBaseValue(6.f);
  follower->moveTweenSpeed = 6.f;
  follower->SetActiveState(true);

  bool shotFired = false, turretLocked = false, turretFiredUnaligned = false;
  for (int frame = 0; frame < 60 * 12 && follower->ActiveRoadDistance() < 55.f; ++frame) {
    Step();
    const float distance = follower->ActiveRoadDistance();
    level->UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance(runner->transform().Position(), distance);
    // Standing in for the deflector: at 8 m one shot goes back at the victim.
    if (!shotFired && distance >= 8.f) {
      shotFired = true;
      auto* shot = victim->projectileThrower->GetFromPool(runner->transform().Position() + engine::vec3(0.f, 1.f, 0.5f),
                                                          engine::vec3(0.f, 0.f, 1.f), false);
      ASSERT_NE(shot, nullptr);
      EXPECT_TRUE(shot->IsDeflected());
      shot->Prepare(10.f, 40.f, engine::vec3(0.f, 0.f, 1.f), 30.f, game::Projectile::DeflectMode::Mirror, false);
      shot->SetDeflected(engine::vec3(0.f, 0.f, 1.f), false);
    }
    if (turret->LockedToTarget()) turretLocked = true;
    if (turret->projectileThrower->IsActive() && !turret->turretVisualController->IsAlignedWithTarget())
      turretFiredUnaligned = true;
    if (distance > 35.f) {
      EXPECT_FALSE(survivor->IsActive()) << distance;
    }
  }
  EXPECT_GE(follower->ActiveRoadDistance(), 55.f);

  EXPECT_TRUE(victimDied);
  EXPECT_GT(victimShots, 0);    // shot from the start of play until killed
  EXPECT_GT(survivorShots, 4);  // and the other until the runner was past
  EXPECT_TRUE(survivor->IsInitialized());
  EXPECT_EQ(enemies->Enemies, (std::vector<game::Enemy*>{survivor}));
  // The victim's roll lay in the runner's lane: picked up once, paid once.
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 15.f);
  EXPECT_TRUE(enemies->sceneObject().GetComponentsInChildren<game::MoneyRollCollectable>().empty());

  EXPECT_TRUE(turretLocked);
  EXPECT_FALSE(turretFiredUnaligned);
  EXPECT_GT(turretShots, 0);
  EXPECT_FALSE(turret->LockedToTarget());  // the runner is past it now
  EXPECT_FALSE(turret->projectileThrower->IsActive());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
