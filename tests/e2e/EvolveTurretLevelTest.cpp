// A small level with an evolve turret played whole, headless: the level is read from its file text and
// built like a shipped one, a runner follows the road, deflected shots fired ahead of him break the
// army crates one by one, the level's turret manager hands each crate's evolve value to the progress
// tracker, the gun evolves once the crates' progress crosses the first threshold, the turret locks on
// while the runner is in its zone, and the next level's preparation drops the crates' progress again.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/load/LevelFile.h"
#include "content/scene/LevelBuilder.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/elements/EvolveProgressTracker.h"
#include "game/elements/EvolveTurret.h"
#include "game/elements/EvolveTurretArmyCrate.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretManager.h"
#include "game/runner/RunnerFollowerVariants.h"
#include "tests/game/GameFixture.h"
#include "tests/game/player/WeaponTestSupport.h"

namespace {

constexpr const char* kEvolveLevel = R"({
  "format": 1, "ID": 502, "name": "Crate strip",
  "roads": [
    { "kind": "spline", "name": "strip", "type": "linear",
      "points": [ { "position": [0, 0, 0], "width": 6 }, { "position": [0, 0, 70], "width": 6 } ] },
    { "kind": "ending", "finish": [0, 0, 15], "width": 6 }
  ],
  "managers": [
    { "kind": "evolveTurrets", "elements": [
      { "kind": "evolveTurret", "piece": "strip", "distance": 40, "width": 2.4, "settings": { "crates": 3, "extraShootRange": 10 } }
    ] }
  ]
})";

class EvolveTurretLevel : public game_testing::TunedGameFixture {};

TEST_F(EvolveTurretLevel, ShotCratesFeedTheTrackerEvolveTheGunAndAreDroppedWithTheNextLevel) {
  auto& configs = game::GameConfigs::Instance();
  configs.EvolveTurretArmyCratesHealths = {6.f, 10.f};
  configs.EvolveTurretArmyCratesEvolveValues = {10.f, 20.f};
  configs.EvolveTurretDetectNearDistance = 4.f;
  configs.EvolveTurretDetectOffset = 3.f;
  const auto parsed = content::ParseLevel(nlohmann::json::parse(kEvolveLevel), "evolve.json");
  ASSERT_TRUE(parsed.level) << (parsed.problems.empty() ? "" : parsed.problems[0].ToString());
  engine::PhysicsWorld::Install(scene);
  game::RunnerLevel* level = engine::Spawn(content::MakeLevelTemplate(*parsed.level), nullptr);
  level->Initialize();
  auto* turrets = level->GetManager<game::TurretManager>();
  ASSERT_NE(turrets, nullptr);
  ASSERT_EQ(turrets->EvolveTurrets.size(), 1u);
  auto* mount = dynamic_cast<game::EvolveTurret*>(turrets->EvolveTurrets[0]);
  ASSERT_NE(mount, nullptr);
  level->UpdateAttackerContainerManagersTurretVisualLevel(0);
  level->UpdateAttackerContainerManagerBaseStats(0.f, 50.f, 0.f);

  // The tracker as the gameplay controller wires it: crate values go to the temporary progress.
  game::EvolveProgressTracker tracker({20, 40}, 2);
  std::vector<std::tuple<bool, int, float>> reports;
  auto reported = tracker.OnProgressChanged.Subscribe([&](bool e, int l, float f) { reports.emplace_back(e, l, f); });
  auto earned = turrets->OnEvolveProgressIncrementEarned.Subscribe([&](float v) { tracker.AddToTemporary(v); });
  int mines = 0;
  auto scattered = mount->OnEvolveTurretMineTransformObjectScattered.Subscribe([&](engine::Transform&) { ++mines; });

  auto* runner = scene.CreateObject("Runner", &level->sceneObject());
  auto* controller = runner->AddComponent<engine::CharacterController>();
  controller->radius = 0.4f;
  auto* follower = runner->AddComponent<game::RunnerFollower_CharacterController>();
  follower->controllerWidth = 2.f * controller->radius;
  follower->Initialize(level->roadManager);
  follower->TeleportToPosition(0.f, 0.f);
  follower->FinalSpeed().SetBaseValue(8.f);
  follower->moveTweenSpeed = 8.f;
  bool finished = false;
  auto done = follower->OnAllRoadFinished.Subscribe([&] { finished = true; });
  follower->SetActiveState(true);

  bool locked = false;
  int shots = 0;
  for (int f = 0; f < 60 * 15 && !finished; ++f) {
    Step(1);
    const engine::vec3 at = runner->transform().Position();
    level->UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance(at, follower->ActiveRoadDistance());
    locked |= mount->turret->LockedToTarget();
    // Five shots a second up the road at crate height while the crates are ahead.
    if (f % 12 == 0 && at.z < 30.f) {
      weapon_testing::LaunchProjectile(engine::vec3(at.x, 0.5f, at.z + 1.f), engine::vec3(0.f, 0.f, 1.f), 40.f, 30.f, true,
                                       4.f);
      ++shots;
    }
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(shots, 0);
  EXPECT_EQ(mount->DestructedCrateCount(), 3);  // 6 + 10 + 14 health in shots of 4
  EXPECT_TRUE(level->sceneObject().GetComponentsInChildren<game::EvolveTurretArmyCrate>().empty());
  EXPECT_EQ(mines, 9);
  EXPECT_TRUE(locked);
  // 10, 30 (evolved past 20), 60 (past 60: the highest level).
  EXPECT_EQ(reports, (std::vector<std::tuple<bool, int, float>>{{false, 0, 0.5f}, {true, 1, 0.25f}, {true, 2, 1.f}}));
  EXPECT_FLOAT_EQ(tracker.TemporaryProgress(), 60.f);

  tracker.LevelPrepared();  // the next level starts from the stored progress only
  EXPECT_EQ(reports.back(), (std::tuple<bool, int, float>{true, 0, 0.f}));
  EXPECT_EQ(tracker.RequestEvolveLevel(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
