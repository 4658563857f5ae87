// A small level of math gates played whole, headless: the level is read from its file text and built
// like a shipped one, a runner follows the road along its left lane, a shot fired ahead raises the
// first gate's number, each gate is passed exactly once (the runner picks the sub gate it runs
// through, as the main player does), the turret on the second gate locks onto the runner in its
// lane, and the passed gates' stats reach that turret through the level's fan-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/load/LevelFile.h"
#include "content/scene/LevelBuilder.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/elements/Turret.h"
#include "game/gates/MathGate.h"
#include "game/gates/MathGateManager.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/RunnerFollowerVariants.h"
#include "tests/e2e/LaneRunner.h"
#include "tests/game/GameFixture.h"
#include "tests/game/player/WeaponTestSupport.h"

namespace {

constexpr const char* kGatesLevel = R"({
  "format": 1, "ID": 501, "name": "Gate strip",
  "roads": [
    { "kind": "spline", "name": "strip", "type": "linear",
      "points": [ { "position": [0, 0, 0], "width": 6 }, { "position": [0, 0, 80], "width": 6 } ] },
    { "kind": "ending", "finish": [0, 0, 15], "width": 6 }
  ],
  "managers": [
    { "kind": "gates", "elements": [
      { "kind": "gate", "piece": "strip", "distance": 20, "comment": "lookForward is fixed for gates",
        "lookForward": false,
        "settings": { "gateWidth": 3, "subs": [ { "type": "power", "operation": "add", "number": 5 },
                                                { "type": "rate", "operation": "subtract", "number": 3 } ] } },
      { "kind": "gate", "piece": "strip", "distance": 55,
        "settings": { "gateWidth": 3, "subs": [ { "type": "range", "operation": "subtract", "number": 2, "turret": true },
                                                { "type": "power", "operation": "add", "number": 1, "layers": 2, "hidden": true } ] } }
    ] }
  ]
})";

struct Passed {
  std::string type;
  float signedNumber;
};

// Stands in for the main player's gate handling: on touching a gate's trigger it takes the sub gate
// at its position, hands its signed number to the level's attackers and consumes the gate.
class GatePasser final : public engine::Component {
 public:
  game::RunnerLevel* level = nullptr;
  std::vector<Passed> passed;
  void OnTriggerEnter(engine::Collider& other) override {
    auto* gate = other.GetComponentInParent<game::MathGate>();
    if (!gate || gate->IsConsumed()) return;
    game::MathGateSub* sub = gate->GetMathGateSubForPosition(transform().Position());
    const float sign = game::MathGateSub::IsPositive(sub->Operation) ? 1.f : -1.f;
    passed.push_back({sub->GateType, sign * sub->OperationNumber});
    level->UpdateAttackerContainerManagersGateStats(sub->MathGateType(), sign * sub->OperationNumber);
    gate->ConsumeMathGateSub(*sub);
  }
};

class GatesLevel : public game_testing::TunedGameFixture {};

TEST_F(GatesLevel, GatesAreShotUpPassedOnceAndFeedTheirStatsToTheGateTurret) {
  const auto parsed = content::ParseLevel(nlohmann::json::parse(kGatesLevel), "gates.json");
  ASSERT_TRUE(parsed.level) << (parsed.problems.empty() ? "" : parsed.problems[0].ToString());
  engine::PhysicsWorld::Install(scene);
  game::RunnerLevel* level = engine::Spawn(content::MakeLevelTemplate(*parsed.level), nullptr);
  level->Initialize();
  auto* gates = level->GetManager<game::MathGateManager>();
  ASSERT_NE(gates, nullptr);
  ASSERT_EQ(gates->MathGates.size(), 2u);
  game::MathGate* first = gates->MathGates[0];
  game::MathGate* second = gates->MathGates[1];
  // Gates face along the road, so their first sub gate is on the runner's left.
  EXPECT_LT(first->MathGateSubs[0]->transform().Position().x, first->MathGateSubs[1]->transform().Position().x);
  game::Turret* turret = second->MathGateSubs[0]->turret;
  ASSERT_NE(turret, nullptr);
  level->UpdateAttackerContainerManagersTurretVisualLevel(0);
  level->UpdateAttackerContainerManagerBaseStats(0.f, 0.f, 100.f);
  ASSERT_TRUE(turret->projectileThrower->HasStats());
  const float turretRange = turret->projectileThrower->Stats().Range.FinalValue();

  GatePasser* passer = nullptr;
  auto runner = e2e_testing::LaneRunner::Start(scene, *level, -0.5f, 12.f, [&](engine::SceneObject& object) {
    passer = object.AddComponent<GatePasser>();
    passer->level = level;
  });

  bool shot = false, locked = false;
  for (int f = 0; f < 60 * 12 && !runner->finished; ++f) {
    Step(1);
    const engine::vec3 at = runner->Report(*level);
    locked |= turret->LockedToTarget();
    if (!shot && at.z > 5.f) {
      // A deflected shot up the left lane, ahead of the runner.
      weapon_testing::LaunchProjectile(at + engine::vec3(0.f, 1.f, 1.f), engine::vec3(0.f, 0.f, 1.f), 40.f, 30.f, true,
                                       10.f);
      shot = true;
    }
  }
  EXPECT_TRUE(runner->finished);
  ASSERT_EQ(passer->passed.size(), 2u);
  EXPECT_EQ(passer->passed[0].type, "PowerMathGateType");
  EXPECT_FLOAT_EQ(passer->passed[0].signedNumber, 15.f);  // 5, raised by the shot
  EXPECT_EQ(passer->passed[1].type, "RangeMathGateType");
  EXPECT_FLOAT_EQ(passer->passed[1].signedNumber, -2.f);
  EXPECT_TRUE(first->IsConsumed() && second->IsConsumed());
  EXPECT_EQ(gates->BulletDecalCount(*first), 0u);  // the shot's mark went with the gate
  EXPECT_TRUE(locked) << "turret range " << turretRange;
  // Both passed gates reached the turret: power +15, range -2.
  EXPECT_FLOAT_EQ(turret->projectileThrower->Stats().Power.MathGatePercent(), 15.f);
  EXPECT_FLOAT_EQ(turret->projectileThrower->Stats().Range.MathGatePercent(), -2.f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
