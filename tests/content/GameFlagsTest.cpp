#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "content/scene/MainScene.h"

namespace {

std::vector<long long> TapFrames(const content::LaunchSettings& settings) {
  std::vector<long long> frames;
  for (const auto& tap : settings.scriptTaps) frames.push_back(tap.frame);
  return frames;
}

// The game's flags go through the engine's checked parser: taps at frames past 2^63 or written
// with a sign, a space or a base prefix are refused, and two scenes at once are an error.
TEST(GameFlags, ScriptedTapsAreCheckedFrameNumbers) {
  for (const char* value : {" 5", "+5", "0x10", "0", "9223372036854775807", "9223372036854775808",
                            "99999999999999999999"}) {
    content::LaunchSettings settings;
    const auto r = engine::ParseOptions({"--script-tap", value}, content::GameFlags(settings));
    EXPECT_FALSE(r.ok()) << value;
    EXPECT_NE(r.error.find("--script-tap"), std::string::npos) << r.error;
    EXPECT_TRUE(settings.scriptTaps.empty()) << value;
  }
  content::LaunchSettings settings;
  const auto r = engine::ParseOptions({"--script-tap", "010", "--script-tap=120"}, content::GameFlags(settings));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(TapFrames(settings), (std::vector<long long>{10, 120}));
  EXPECT_EQ(settings.scriptTaps[0].at, glm::vec2(0.5f));  // the plain form taps the centre

  content::LaunchSettings both;
  EXPECT_EQ(engine::ParseOptions({"--demo", "--demo-road"}, content::GameFlags(both)).error,
            "--demo and --demo-road cannot be used together");
}

// A tap at a point names fractions of the window; a key names an SDL key. Anything else is refused
// with the flag named and nothing added.
TEST(GameFlags, TapsAtPointsAndKeysAreChecked) {
  content::LaunchSettings settings;
  const auto r = engine::ParseOptions(
      {"--script-tap", "30@0.25,1", "--script-key", "40:Escape", "--script-key", "41:M", "--script-key", "42:Return"},
      content::GameFlags(settings));
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(settings.scriptTaps.size(), 1u);
  EXPECT_EQ(settings.scriptTaps[0].frame, 30);
  EXPECT_EQ(settings.scriptTaps[0].at, glm::vec2(0.25f, 1.f));
  ASSERT_EQ(settings.scriptKeys.size(), 3u);
  EXPECT_EQ(settings.scriptKeys[0].frame, 40);
  EXPECT_EQ(settings.scriptKeys[0].keycode, SDLK_ESCAPE);
  EXPECT_EQ(settings.scriptKeys[1].keycode, SDLK_m);
  EXPECT_EQ(settings.scriptKeys[2].keycode, SDLK_RETURN);

  for (const char* tap : {"30@", "30@0.5", "30@1.5,0.5", "30@-0.1,0.5", "30@0.5,x", "@0.5,0.5", "30@0.5,0.5,0.5"}) {
    content::LaunchSettings bad;
    const auto refused = engine::ParseOptions({"--script-tap", tap}, content::GameFlags(bad));
    EXPECT_NE(refused.error.find("--script-tap"), std::string::npos) << tap << ": " << refused.error;
    EXPECT_TRUE(bad.scriptTaps.empty()) << tap;
  }
  for (const char* key : {"40", "40:", "40:NoSuchKey", "x:Escape", "0:Escape"}) {
    content::LaunchSettings bad;
    const auto refused = engine::ParseOptions({"--script-key", key}, content::GameFlags(bad));
    EXPECT_NE(refused.error.find("--script-key"), std::string::npos) << key << ": " << refused.error;
    EXPECT_TRUE(bad.scriptKeys.empty()) << key;
  }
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

// --ads picks the adapter (the test platform when not given); any other value is one clear line.
TEST(GameFlags, AdsPicksTheTestPlatformOrThePublishersAdapter) {
  using TarselGames::Marketing::Ads::AdPlatformKind;
  content::LaunchSettings plain;
  ASSERT_TRUE(engine::ParseOptions({}, content::GameFlags(plain)).ok());
  EXPECT_EQ(plain.adPlatform, AdPlatformKind::Dummy);
  for (const auto& [value, kind] : {std::pair{"publisher", AdPlatformKind::Publisher}, std::pair{"dummy", AdPlatformKind::Dummy}}) {
    content::LaunchSettings settings;
    ASSERT_TRUE(engine::ParseOptions({"--ads", value}, content::GameFlags(settings)).ok()) << value;
    EXPECT_EQ(settings.adPlatform, kind) << value;
  }
  content::LaunchSettings bad;
  EXPECT_EQ(engine::ParseOptions({"--ads", "Dummy"}, content::GameFlags(bad)).error,
            "--ads: expected dummy or publisher, got 'Dummy'");
}

}  // namespace
