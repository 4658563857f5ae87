#include <gtest/gtest.h>

#include "content/scene/MainScene.h"

namespace {

// The game's flags go through the engine's checked parser: taps at frames past 2^63 or written
// with a sign, a space or a base prefix are refused, and two scenes at once are an error.
TEST(GameFlags, ScriptedTapsAreCheckedFrameNumbers) {
  for (const char* value : {" 5", "+5", "0x10", "0", "9223372036854775807", "9223372036854775808",
                            "99999999999999999999"}) {
    content::LaunchSettings settings;
    const auto r = engine::ParseOptions({"--script-tap", value}, content::GameFlags(settings));
    EXPECT_FALSE(r.ok()) << value;
    EXPECT_NE(r.error.find("--script-tap"), std::string::npos) << r.error;
    EXPECT_TRUE(settings.scriptTapFrames.empty()) << value;
  }
  content::LaunchSettings settings;
  const auto r = engine::ParseOptions({"--script-tap", "010", "--script-tap=120"}, content::GameFlags(settings));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(settings.scriptTapFrames, (std::vector<long long>{10, 120}));

  content::LaunchSettings both;
  EXPECT_EQ(engine::ParseOptions({"--demo", "--demo-road"}, content::GameFlags(both)).error,
            "--demo and --demo-road cannot be used together");
}

// A level number counts from 1; whether the list has that many is known only once it is read.
TEST(GameFlags, LevelIsAWholeNumberFromOne) {
  for (const char* value : {"0", "-1", "x", "", "1000"}) {
    content::LaunchSettings settings;
    const auto r = engine::ParseOptions({"--level", value}, content::GameFlags(settings));
    EXPECT_FALSE(r.ok()) << value;
    EXPECT_NE(r.error.find("--level"), std::string::npos) << r.error;
    EXPECT_FALSE(settings.startLevel) << value;
  }
  content::LaunchSettings settings;
  ASSERT_TRUE(engine::ParseOptions({"--level", "3"}, content::GameFlags(settings)).ok());
  EXPECT_EQ(settings.startLevel, 3);
  content::LaunchSettings both;
  EXPECT_FALSE(engine::ParseOptions({"--level", "2", "--demo-level", "2"}, content::GameFlags(both)).ok());
}

}  // namespace

namespace {

// The replay flags go with each other only in ways that mean something.
TEST(GameFlags, ReplayFlagsAreRefusedInCombinationsThatMeanNothing) {
  const struct {
    std::vector<std::string> args;
    const char* problem;  // nullptr: accepted
  } cases[] = {
      {{"--bot", "--record", "run.replay"}, nullptr},
      {{"--replay", "run.replay", "--verify"}, nullptr},
      {{"--verify"}, "--verify checks a replay: give it with --replay FILE"},
      {{"--replay", "a", "--record", "b"}, "--replay and --record cannot be used together"},
      {{"--replay", "a", "--bot"}, "--replay plays the recorded input alone: leave out --bot and --script-tap"},
      {{"--record", "a", "--demo-road"}, "--record records the level loop: leave out the demo flags"},
  };
  for (const auto& c : cases) {
    content::LaunchSettings settings;
    const auto parsed = engine::ParseOptions(c.args, content::GameFlags(settings));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto problem = content::LaunchProblem(settings);
    if (c.problem) {
      EXPECT_EQ(problem.value_or("(accepted)"), c.problem);
    } else {
      EXPECT_FALSE(problem) << *problem;
    }
  }
  content::LaunchSettings settings;
  EXPECT_EQ(engine::ParseOptions({"--replay", "a", "--level", "2"}, content::GameFlags(settings)).error,
            "--level and --replay cannot be used together");
}

}  // namespace
