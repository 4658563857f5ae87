// A small level of sword gates played whole, headless: the level is read from its file text and
// built like a shipped one; a runner follows the road; a shot deflected ahead raises the first gate
// a level; the gates' turret locks onto the runner ahead of it; each gate is passed once and hands
// its swords, at its level, to the sword manager as the gameplay controller does. A second test
// shows the file's checks on the kind's settings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/load/LevelFile.h"
#include "content/scene/LevelBuilder.h"
#include "content/templates/GameSprites.h"
#include "content/templates/Swords.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/SwordGate.h"
#include "game/elements/SwordGateBoxUI.h"
#include "game/elements/SwordGateGameplay.h"
#include "game/elements/SwordGateManager.h"
#include "game/elements/swords/SwordManager.h"
#include "game/elements/Turret.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "game/player/guns/GunDataVisual.h"
#include "game/player/ProjectileThrower.h"
#include "tests/e2e/LaneRunner.h"
#include "tests/game/GameFixture.h"
#include "tests/game/player/WeaponTestSupport.h"

namespace {

constexpr const char* kSwordGatesLevel = R"({
  "format": 1, "ID": 502, "name": "Sword gate strip",
  "roads": [
    { "kind": "spline", "name": "strip", "type": "linear",
      "points": [ { "position": [0, 0, 0], "width": 6 }, { "position": [0, 0, 80], "width": 6 } ] },
    { "kind": "ending", "finish": [0, 0, 15], "width": 6 }
  ],
  "managers": [
    { "kind": "swordGates", "elements": [
      { "kind": "swordGate", "piece": "strip", "distance": 30, "settings": { "rewardSwords": 2 } },
      { "kind": "swordGate", "piece": "strip", "distance": 60, "lookForward": false,
        "settings": { "level": 3, "rewardSwords": 1 } }
    ] }
  ]
})";

// Stands in for the gameplay controller's sword gate reaction: on touching a gate's trigger (the
// main player's "SwordGate" contact) it consumes the gate and adds its swords, stopping at the first
// refusal, then refreshes the boxes.
class SwordGatePasser final : public engine::Component {
 public:
  game::SwordManager* swords = nullptr;
  game::GunDataCollectionManager* gunData = nullptr;
  game::SwordGateManager* gates = nullptr;
  std::vector<std::pair<int, int>> passed;
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.sceneObject().Layer() != game::TagsAndLayers::SwordGateLayerIndex()) return;
    auto* gate = other.GetComponentInParent<game::SwordGate>();
    if (!gate) return;
    const auto [level, count] = gate->Consume();
    passed.emplace_back(level, count);
    const game::GunData gun = gunData->GetGunData(game::GunType::Main, level - 1);
    for (int i = 0; i < count; ++i)
      if (!swords->TryAdd(gun)) break;
    for (game::SwordGate* listed : gates->SwordGates) listed->UpdateBoxesTexts();
  }
};

class SwordGatesLevel : public game_testing::TunedGameFixture {
 protected:
  SwordGatesLevel() {
    content::HandInGameSprites();
    game::GameConfigs& configs = game::GameConfigs::Instance();
    configs.SwordGateProgressPerLevel = {10, 20};
    configs.MathGateTurretDetectNearDistance = 4.f;
    configs.MathGateTurretDetectOffset = 3.f;
    configs.GunMaxRangeDistance = 40.f;  // the turret's range at 100 %, reaching the runner ahead
    gunData = scene.CreateObject("Gun data")->AddComponent<game::GunDataCollectionManager>();
    gunData->mainGunDataCollection.gunVisualTemplates = content::SwordTemplates();
    gunData->Initialize();
    game::SwordGateGameplay::GunDataCollectionManagerSource() = [this] { return gunData; };
  }
  ~SwordGatesLevel() override { game::SwordGateGameplay::GunDataCollectionManagerSource() = nullptr; }
  game::GunDataCollectionManager* gunData = nullptr;
};

TEST_F(SwordGatesLevel, AShotRaisesAGateAndEachGateHandsItsSwordsOnceAsTheRunnerPasses) {
  const auto parsed = content::ParseLevel(nlohmann::json::parse(kSwordGatesLevel), "sword_gates.json");
  ASSERT_TRUE(parsed.level) << (parsed.problems.empty() ? "" : parsed.problems[0].ToString());
  engine::PhysicsWorld::Install(scene);
  game::RunnerLevel* level = engine::Spawn(content::MakeLevelTemplate(*parsed.level), nullptr);
  level->Initialize();
  auto* gates = level->GetManager<game::SwordGateManager>();
  ASSERT_NE(gates, nullptr);
  ASSERT_EQ(gates->SwordGates.size(), 2u);
  game::SwordGate* first = gates->SwordGates[0];
  game::SwordGate* second = gates->SwordGates[1];
  // Both face along the road (lookForward is fixed for the kind), across it at their distances.
  for (game::SwordGate* gate : {first, second})
    EXPECT_NEAR(glm::dot(gate->transform().Forward(), engine::vec3(0.f, 0.f, 1.f)), 1.f, 1e-4f);
  EXPECT_NEAR(first->transform().Position().z, 30.f, 1e-3f);
  EXPECT_EQ(first->Boxes().size(), 2u);
  EXPECT_EQ(first->Boxes()[0]->deflectCountText->GetText(),
            std::to_string(gunData->GetGunData(game::GunType::Main, 0).deflectCount));
  level->UpdateAttackerContainerManagersTurretVisualLevel(0);
  level->UpdateAttackerContainerManagerBaseStats(0.f, 0.f, 100.f);
  game::Turret* turret = first->turret;
  ASSERT_TRUE(turret->projectileThrower->HasStats());

  auto* swords = scene.CreateObject("Swords")->AddComponent<game::SwordManager>();
  swords->Initialize();
  swords->LevelPrepared();
  SwordGatePasser* passer = nullptr;
  auto runner = e2e_testing::LaneRunner::Start(scene, *level, -0.5f, 12.f, [&](engine::SceneObject& object) {
    swords->SetPlayerReferenceParams(object.transform(), object.transform());
    passer = object.AddComponent<SwordGatePasser>();
    passer->swords = swords;
    passer->gunData = gunData;
    passer->gates = gates;
  });

  bool shot = false, locked = false;
  for (int f = 0; f < 60 * 12 && !runner->finished; ++f) {
    Step(1);
    const engine::vec3 at = runner->Report(*level);
    locked |= turret->LockedToTarget();
    if (!shot && at.z > 5.f) {
      weapon_testing::LaunchProjectile(at + engine::vec3(0.f, 1.5f, 1.f), engine::vec3(0.f, 0.f, 1.f), 40.f, 40.f,
                                       true, 13.f);
      shot = true;
    }
  }
  EXPECT_TRUE(runner->finished);
  EXPECT_TRUE(locked);
  // The shot of 13 took the first gate to level 2 (3 toward 20); the second started at the top.
  ASSERT_EQ(passer->passed, (std::vector<std::pair<int, int>>{{2, 2}, {3, 1}}));
  EXPECT_FLOAT_EQ(first->Progress(), 3.f);
  EXPECT_TRUE(first->IsConsumed() && second->IsConsumed());
  EXPECT_EQ(gates->BulletDecalCount(*first), 0u);  // the shot's mark went with the gate
  std::vector<int> levels;
  for (const auto& sword : swords->SwordsList()) levels.push_back(sword->Level());
  EXPECT_EQ(levels, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SwordGatesLevel, BadSettingsAreNamedWithTheirPointer) {
  const auto parsed = content::ParseLevel(nlohmann::json::parse(R"({
    "format": 1, "ID": 503, "name": "Bad sword gates",
    "roads": [ { "kind": "spline", "name": "strip", "type": "linear",
                 "points": [ { "position": [0, 0, 0], "width": 6 }, { "position": [0, 0, 40], "width": 6 } ] },
               { "kind": "ending", "finish": [0, 0, 15], "width": 6 } ],
    "managers": [ { "kind": "swordGates", "elements": [
      { "kind": "swordGate", "piece": "strip", "distance": 10,
        "settings": { "level": 0, "rewardSwords": 6, "colour": "red" } },
      { "kind": "swordGate", "piece": "strip", "distance": 20, "settings": { "level": 2.5, "rewardSwords": "two" } }
    ] } ]
  })"),
                                            "bad.json");
  std::string all;
  for (const auto& p : parsed.problems) all += p.ToString() + "\n";
  for (const char* pointer :
       {"/managers/0/elements/0/settings/level", "/managers/0/elements/0/settings/rewardSwords",
        "/managers/0/elements/0/settings/colour", "/managers/0/elements/1/settings/level",
        "/managers/0/elements/1/settings/rewardSwords"})
    EXPECT_NE(all.find(pointer), std::string::npos) << pointer << " in:\n" << all;
}

}  // namespace
