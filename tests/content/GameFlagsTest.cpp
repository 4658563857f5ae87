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

}  // namespace
