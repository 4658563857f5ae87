#pragma once
// The pre-ending tests' level: a 20 m straight road, then a pre-ending road (authored `preEndingLength`
// long, 6 m wide, stretched by the game to fit its rows), then a 10 m ending area, built from a level
// file with the game's own block template. Tuning: 15 m before the first row, 10 m between rows,
// rows [2, 4] (18 at most), three columns, health [10, 15], money [30, 50], every turret range 30 m.
// With the real block (1.4 m wide, 1.2 m long) row 0's centre line lies 35.6 m from the level's start
// and the columns' centres at x = -1.85, 0 and 1.85.
#include <gtest/gtest.h>

#include <string>

#include "content/load/LevelFile.h"
#include "content/scene/LevelBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/Turret.h"
#include "game/ending/PreEndingRoadBreakable.h"
#include "game/ending/PreEndingRoadBreakableManager.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/RunnerLevel.h"
#include "tests/game/GameFixture.h"

namespace pre_ending_testing {

inline constexpr float kEntry = 20.f;      // level distance of the pre-ending road's start
inline constexpr float kRow0 = 35.6f;      // level distance of row 0's centre line
inline constexpr float kColumnX[3] = {-1.85f, 0.f, 1.85f};

class PreEndingFixture : public game_testing::TunedGameFixture {
 protected:
  PreEndingFixture() {
    engine::PhysicsWorld::Install(scene);
    auto& c = game::GameConfigs::Instance();
    c.PreEndingRoadInitialSpace = 15.f;
    c.PreEndingRoadZForwardDistanceJump = 10.f;
    c.PreEndingRoadDepth = {2, 4};
    c.PreEndingRoadDepthMax = 18;
    c.PreEndingRoadBreakableHorizontalCount = 3;
    c.PreEndingRoadBreakableHealth = {10, 15};
    c.PreEndingRoadBreakableMoneyReward = {30.f, 50.f};
    c.PreEndingRoadTurretDetectOffset = 1.f;
    c.GunMinRangeDistance = 30.f;
    c.GunMaxRangeDistance = 30.f;
  }

  static std::string LevelText(float preEndingLength) {
    return R"({"format": 1, "ID": 951, "roads": [
        {"kind": "spline", "type": "linear", "points": [{"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 20], "width": 6}]},
        {"kind": "preEnding", "type": "linear", "points": [{"position": [0, 0, 0], "width": 6}, {"position": [0, 0, )" +
           std::to_string(preEndingLength) + R"(], "width": 6}]},
        {"kind": "ending", "finish": [0, 0, 10], "width": 6}]})";
  }

  // Builds the level after `finishedLevels` full completions; `initialize` false leaves it as the
  // template made it (no road manager answers, no grid yet).
  void Build(int finishedLevels = 0, float preEndingLength = 10.f, bool initialize = true) {
    prefs().SetInt(game::PlayerPrefKeys::FullyCompletedLevelCount, finishedLevels);
    content::LevelParse parse = content::ParseLevel(nlohmann::json::parse(LevelText(preEndingLength)), "pre.json");
    ASSERT_TRUE(parse.level) << (parse.problems.empty() ? "" : parse.problems[0].ToString());
    level = engine::Spawn(content::MakeLevelTemplate(*parse.level));
    ASSERT_NE(level, nullptr);
    road = level->roadManager->PreEndingRoad();
    ASSERT_NE(road, nullptr);
    manager = dynamic_cast<game::PreEndingRoadBreakableManager*>(level->preEndingRoadBreakableManager);
    ASSERT_NE(manager, nullptr);
    if (initialize) level->Initialize();
  }

  // What the gameplay controller hands every attacker when it prepares the level.
  void Arm() {
    level->UpdateAttackerContainerManagersTurretVisualLevel(0);
    level->UpdateAttackerContainerManagerBaseStats(50.f, 50.f, 50.f);
  }

  game::PreEndingRoadBreakable* Block(int row, int column) const {
    return road->PreEndingRoadBreakables[static_cast<std::size_t>(column + row * road->ColumnCount())].Get();
  }

  game::RunnerLevel* level = nullptr;
  game::PreEndingSplineRoad* road = nullptr;
  game::PreEndingRoadBreakableManager* manager = nullptr;
};

}  // namespace pre_ending_testing
