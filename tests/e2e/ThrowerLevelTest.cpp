// Test turrets placed by a level file: their settings are checked like every other level field
// (file, JSON pointer, reason), and a placed turret fires at the runner's side of the road.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/load/LevelFile.h"
#include "content/scene/LevelBuilder.h"
#include "content/templates/ThrowerTurret.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/player/Projectile.h"
#include "game/runner/RunnerLevel.h"
#include "tests/game/GameFixture.h"

namespace {

using nlohmann::json;

// Builds the smallest level that can hold a thrower: one straight road 60 long on +z and a single
// thrower at distance 30 on piece 0. Only the settings object varies between tests, so any problem
// or change in firing comes from it.
json LevelWithThrower(const json& settings) {
  return {{"format", 1},
          {"ID", 77},
          {"roads",
           {{{"kind", "spline"},
             {"type", "linear"},
             {"points", {{{"position", {0, 0, 0}}, {"width", 6}}, {{"position", {0, 0, 60}}, {"width", 6}}}}}}},
          {"managers",
           {{{"kind", "throwers"},
             {"elements", {{{"kind", "thrower"}, {"piece", 0}, {"distance", 30}, {"settings", settings}}}}}}}};
}

class ThrowerLevel : public game_testing::TunedGameFixture {};

// Each case breaks one field only, covering in turn a value below its range, a wrong type, a value
// above its range and a misspelt key. That is why exactly one problem is expected.
TEST_F(ThrowerLevel, BadSettingsNameTheFilePointerAndReason) {
  struct Case {
    json settings;
    std::string problem;
  };
  // The zeros are the indexes of the only manager and only element in LevelWithThrower; adding
  // another before them would change this pointer.
  const std::string at = "turrets.json: /managers/0/elements/0/settings/";
  const Case cases[] = {
      {{{"rate", 0}}, at + "rate: must lie in [0.1, 20], got 0"},
      {{{"range", "far"}}, at + "range: expected a number, got string"},
      {{{"turn", 90}}, at + "turn: must lie in [-60, 60], got 90"},
      {{{"rat", 2}}, at + "rat: is not a known setting (known: \"rate\", \"range\", \"speed\", \"damage\", \"turn\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.dump());
    const content::LevelParse parsed = content::ParseLevel(LevelWithThrower(c.settings), "turrets.json");
    EXPECT_FALSE(parsed.level);
    // Stops here on a wrong count, so the next line can't index an empty list.
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].ToString(), c.problem);
  }
}

TEST_F(ThrowerLevel, APlacedTurretFiresAtTheRunnerWhileItIsAheadWithinRange) {
  const content::LevelParse parsed =
      content::ParseLevel(LevelWithThrower({{"rate", 4}, {"range", 25}, {"speed", 10}}), "turrets.json");
  // The streamed text is evaluated only on failure, so problems[0] isn't read after a successful
  // parse.
  ASSERT_TRUE(parsed.level) << parsed.problems[0].ToString();
  engine::PhysicsWorld::Install(scene);
  game::RunnerLevel* level = engine::Spawn(content::MakeLevelTemplate(*parsed.level), nullptr);
  ASSERT_NE(level, nullptr);
  Step(1);
  level->Initialize();
  level->SetActiveState(true);
  const auto turrets = level->sceneObject().GetComponentsInChildren<content::ThrowerTurret>();
  ASSERT_EQ(turrets.size(), 1u);
  content::ThrowerTurret& turret = *turrets[0];
  // The road starts at z = 0 and runs straight, so distance 30 is also z = 30; the runner
  // distances below are measured against it.
  EXPECT_NEAR(turret.transform().Position().z, 30.f, 1e-3f);

  // Before it hears of a runner it fires; a runner out of range silences it, one in range not.
  EXPECT_TRUE(turret.IsFiring());
  // 30 - 0 = 30, beyond the range of 25.
  level->UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance({0.f, 0.85f, 0.f}, 0.f);
  EXPECT_FALSE(turret.IsFiring());
  // 30 - 10 = 20, within the range of 25.
  level->UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance({0.f, 0.85f, 10.f}, 10.f);
  EXPECT_TRUE(turret.IsFiring());
  Step(60);
  const auto shots = scene.FindAllOfType<game::Projectile>();
  // A lower bound, so the test doesn't depend on where in its firing cycle the turret was when
  // stepping began.
  EXPECT_GE(shots.size(), 3u);
  for (game::Projectile* shot : shots) {
    EXPECT_LT(shot->TravelDirection().z, -0.99f);  // toward the runner
    // Range and speed must arrive from the level's settings unchanged.
    EXPECT_FLOAT_EQ(shot->TravelRange(), 25.f);
    EXPECT_FLOAT_EQ(shot->TravelSpeed(), 10.f);
  }
  // Passed: silent for good, even with the runner back in front.
  level->UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance({0.f, 0.85f, 31.f}, 31.f);
  EXPECT_FALSE(turret.IsFiring());
  // At 20 the runner is only 10 short of the turret, well within range, so distance alone would
  // let it fire.
  level->UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance({0.f, 0.85f, 20.f}, 20.f);
  EXPECT_FALSE(turret.IsFiring());
}

}  // namespace
