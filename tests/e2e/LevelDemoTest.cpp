// The level demo as the executable builds it (--demo-level N), run headless to the end of each
// shipped level with its weaving steer: every level shows the events it holds in the log, and a
// gate it passes changes the attackers' weapon stat. A level number the game does not have is a
// clear error and builds nothing.
#include <gtest/gtest.h>

#include <string>

#include "content/demo/DeflectDemo.h"
#include "content/load/LevelFile.h"
#include "content/scene/MainScene.h"
#include "engine/app/Options.h"
#include "engine/core/Log.h"
#include "tests/game/GameFixture.h"

namespace {

class LevelDemoRun : public game_testing::GameFixture {
 protected:
  content::DeflectDemoFlow* Build(int levelNumber) {
    content::LaunchSettings settings;
    settings.demoLevel = levelNumber;
    engine::AppOptions options;
    options.mode = engine::RunMode::Headless;
    if (!content::BuildMainScene(scene, options, settings)) return nullptr;
    return scene.FindFirstOfType<content::DeflectDemoFlow>();
  }
};

struct LevelCase {
  int level;
  bool hasEnemies, hasSwordGate, hasCrates;
};

// Each shipped level in a scene of its own.
class ShippedLevelDemoRun : public LevelDemoRun, public testing::WithParamInterface<LevelCase> {};

TEST_P(ShippedLevelDemoRun, PlaysToItsEndLoggingWhatHappens) {
  {
    const LevelCase& c = GetParam();
    content::DeflectDemoFlow* flow = Build(c.level);
    ASSERT_NE(flow, nullptr);
    for (int frame = 0; frame < 60 * 90 && !flow->IsFinished(); ++frame) Step(1);
    ASSERT_TRUE(flow->IsFinished()) << flow->Tally().Summary();
    const content::DeflectTally tally = flow->Tally();
    // The run ends at the end of the road, or on a block of the pre-ending grid the weave ran into.
    EXPECT_TRUE(log.Contains("level demo: end of the road: " + tally.Summary(), engine::LogLevel::Info) ||
                log.Contains("level demo: the player died: " + tally.Summary(), engine::LogLevel::Info));
    // The level goes by the number it was asked for, its ID beside it.
    EXPECT_TRUE(log.Contains(engine::Str("level demo: level ", c.level, " (ID "), engine::LogLevel::Info));
    EXPECT_GE(tally.gatesPassed, 1);
    EXPECT_GE(tally.statsChanged, 1);
    EXPECT_TRUE(log.Contains("level demo: gate passed: ", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("level demo: weapon ", engine::LogLevel::Info));
    EXPECT_GT(tally.fired, 0);
    EXPECT_GT(tally.deflected, 0);
    if (c.hasEnemies) {
      EXPECT_GE(tally.enemiesKilled, 1);
      EXPECT_GE(tally.moneyEarned, 1);
      EXPECT_TRUE(log.Contains("level demo: enemy killed", engine::LogLevel::Info));
      EXPECT_TRUE(log.Contains("level demo: money earned ", engine::LogLevel::Info));
    }
    if (c.hasSwordGate) {
      EXPECT_GE(tally.swordsGained, 1);
      EXPECT_TRUE(log.Contains(" sword(s) gained", engine::LogLevel::Info));
    }
    if (c.hasCrates) {
      EXPECT_GE(tally.cratesBroken, 1);
      EXPECT_TRUE(log.Contains("level demo: crate broken", engine::LogLevel::Info));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelDemoRun,
                         testing::Values(LevelCase{1, true, false, false}, LevelCase{2, true, false, false},
                                         LevelCase{3, true, false, true}, LevelCase{4, true, true, false}),
                         [](const testing::TestParamInfo<LevelCase>& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(LevelDemoRun, ALevelNumberBeyondTheListIsRefusedWithTheRangeItHas) {
  EXPECT_EQ(Build(99), nullptr);
  EXPECT_TRUE(log.Contains("level demo: there is no level 99; the game has levels 1 to ", engine::LogLevel::Error));
}

}  // namespace

TEST_F(LevelDemoRun, ASubtractingGateOfZeroIsLoggedAsMinusZero) {
  const auto parsed = content::ParseLevel(nlohmann::json::parse(R"({"format": 1, "ID": 5, "roads": [
      {"kind": "spline", "type": "linear", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,30], "width": 6}]},
      {"kind": "ending", "finish": [0,0,10], "width": 6}],
      "managers": [{"kind": "gates", "elements": [{"kind": "gate", "piece": 0, "distance": 12,
        "settings": {"gateWidth": 6, "subs": [{"type": "power", "operation": "subtract", "number": 0}]}}]}]})"),
                                            "zero.json");
  ASSERT_TRUE(parsed.level);
  content::DeflectDemoSettings settings;
  settings.level = *parsed.level;
  settings.addThrowers = false;
  content::DeflectDemoFlow* flow = content::BuildDeflectDemo(scene, settings);
  ASSERT_NE(flow, nullptr);
  for (int frame = 0; frame < 60 * 30 && flow->Tally().gatesPassed == 0; ++frame) Step(1);
  EXPECT_TRUE(log.Contains("level demo: gate passed: Power -0", engine::LogLevel::Info));
  EXPECT_FALSE(log.Contains("+-", engine::LogLevel::Info));
}
