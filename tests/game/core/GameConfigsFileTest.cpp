/*
 * Feeds tuning JSON to the config reader and checks both halves of its answer: the values that
 * come back and the problems it lists. A bad value does not stop the reading: its field keeps the
 * default, and a problem with its JSON pointer is added. The short files are written to a
 * temporary directory; the first test reads the real one.
 */
#include "content/load/GameConfigsFile.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "tests/support/SceneFixture.h"

namespace {

// The unnamed stream is destroyed at the end of its statement, so the text is written out before
// the path is returned. The fixed name matters: the message checks below expect it.
std::filesystem::path Write(const testing_support::TempDir& dir, const std::string& text) {
  const auto file = dir.path() / "game_configs.json";
  std::ofstream(file) << text;
  return file;
}

// Keeps the order in which problems were added, so comparing the result with a whole list also
// fails on an extra error or a changed reading order.
std::vector<std::string> Pointers(const content::ConfigProblems& problems, engine::LogLevel level) {
  std::vector<std::string> out;
  for (const auto& p : problems.All())
    if (p.level == level) out.push_back(p.pointer);
  return out;
}

TEST(GameConfigsFile, TheShippedTuningIsCompleteAndPlayable) {
  content::ConfigProblems problems(content::GameConfigsPath());
  auto c = content::ReadGameConfigs(content::GameConfigsPath(), problems);
  // Warnings fail the test as well, and ADD_FAILURE does not stop it, so one run shows the whole
  // list.
  for (const auto& p : problems.All()) ADD_FAILURE() << problems.Line(p);
  // The loops below would pass on an empty list, so emptiness is checked first.
  EXPECT_FALSE(c->EvolveProgressTargetPerLevel.empty());
  EXPECT_FALSE(c->EvolveTurretArmyCratesHealths.empty());
  for (float h : c->EvolveTurretArmyCratesHealths) EXPECT_GT(h, 0.f);
  for (int t : c->EvolveProgressTargetPerLevel) EXPECT_GT(t, 0);
  EXPECT_GT(c->MathGateTurretDetectOffset, 0.f);  // a zero-wide zone would never let a gate turret fire
  ASSERT_NE(c->MathGatePowerBodyMaterial, nullptr);
  ASSERT_NE(c->SwordGateBodyMaterial, nullptr);
  EXPECT_NE(c->MathGatePowerBodyMaterial->Color(), c->MathGateRateBodyMaterial->Color());
  EXPECT_LT(c->GunStatMinPercent, c->GunStatMaxPercent);
}

TEST(GameConfigsFile, BadValuesAreReportedWithTheirPointerAndKeepTheirDefaults) {
  testing_support::TempDir dir;
  const auto file = Write(dir, R"({"StartingMoney": "lots", "LevelSkipCountAtRepeat": 2,
    "MainGunPowerPercentPerLevel": [0, "x"], "MathGateLimits": [1, 2.5], "ObstacleHitCount": 1e12,
    "SwordGateBodyMaterial": {"shader": "Nope"}, "MathGatePowerBodyMaterial": {"color": [1, 0, 0, 1]},
    "Surprise": 1})");
  content::ConfigProblems problems(file);
  auto c = content::ReadGameConfigs(file, problems);
  // The order is the reader's, not the file's: /MathGateLimits/1 comes last although
  // ObstacleHitCount follows it in the text. A wrong element is named by its index, here 1 for
  // both "x" and 2.5.
  EXPECT_EQ(Pointers(problems, engine::LogLevel::Error),
            (std::vector<std::string>{"/StartingMoney", "/MainGunPowerPercentPerLevel/1", "/ObstacleHitCount",
                                      "/SwordGateBodyMaterial/shader", "/MathGateLimits/1"}));
  EXPECT_EQ(c->StartingMoney, 0);
  EXPECT_EQ(c->LevelSkipCountAtRepeat, 2);
  // One bad element drops the whole list: [0, "x"] gives the three defaults, not a list holding
  // just 0.
  EXPECT_EQ(c->MainGunPowerPercentPerLevel, (std::vector<float>{0.f, 80.f, 100.f}));
  EXPECT_EQ(c->MathGateLimits, (std::vector<int>{20, 30, 40}));
  // 1e12 is whole but too large for a 32-bit int, so it is an error and is not cut to fit.
  EXPECT_EQ(c->ObstacleHitCount, 3);
  EXPECT_EQ(c->SwordGateBodyMaterial, nullptr);
  ASSERT_NE(c->MathGatePowerBodyMaterial, nullptr);
  EXPECT_EQ(c->MathGatePowerBodyMaterial->Color(), engine::vec4(1, 0, 0, 1));
  const auto warnings = Pointers(problems, engine::LogLevel::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "/Surprise"), warnings.end());
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "/AutoRemoteConfig"), warnings.end());  // missing
  const auto firstError = std::find_if(problems.All().begin(), problems.All().end(),
                                       [](const auto& p) { return p.level == engine::LogLevel::Error; });
  ASSERT_NE(firstError, problems.All().end());
  EXPECT_NE(problems.Line(*firstError).find("game_configs.json: /StartingMoney: expected a whole number, got a text"),
            std::string::npos)
      << problems.Line(*firstError);
}

TEST(GameConfigsFile, ValuesOutsideTheirRangeAreReportedAndKeepTheirDefaults) {
  testing_support::TempDir dir;
  const auto file = Write(dir, R"({"PreEndingRoadZForwardDistanceJump": 1e6, "MainPlayerRunnerForwardSpeed": -2,
    "PreEndingRoadBreakableHorizontalCount": 100000, "SwordGateProgressPerLevel": [100, 0], "StartingMoney": 50})");
  content::ConfigProblems problems(file);
  auto c = content::ReadGameConfigs(file, problems);
  // A range error in a list names the list itself, without the index of the 0 that caused it,
  // unlike the type errors in the test above.
  EXPECT_EQ(Pointers(problems, engine::LogLevel::Error),
            (std::vector<std::string>{"/MainPlayerRunnerForwardSpeed", "/PreEndingRoadZForwardDistanceJump",
                                      "/PreEndingRoadBreakableHorizontalCount", "/SwordGateProgressPerLevel"}));
  EXPECT_EQ(c->PreEndingRoadZForwardDistanceJump, 10.f);
  EXPECT_EQ(c->MainPlayerRunnerForwardSpeed, 8.f);
  EXPECT_EQ(c->PreEndingRoadBreakableHorizontalCount, 3);
  EXPECT_EQ(c->SwordGateProgressPerLevel, (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(c->StartingMoney, 50);
  const auto& first = *std::find_if(problems.All().begin(), problems.All().end(),
                                    [](const auto& p) { return p.level == engine::LogLevel::Error; });
  EXPECT_NE(problems.Line(first).find("game_configs.json: /MainPlayerRunnerForwardSpeed: -2 is outside the allowed "
                                      "range 0.5 to 1000; the built-in default is used"),
            std::string::npos)
      << problems.Line(first);
}

TEST(GameConfigsFile, ABrokenOrMissingFileGivesTheDefaults) {
  testing_support::TempDir dir;
  // The syntax error sits on the third line, after a complete StartingMoney. That 5 is not used
  // either: the field comes back as the default 0.
  const auto file = Write(dir, "{\n  \"StartingMoney\": 5,\n  oops\n}");
  content::ConfigProblems problems(file);
  auto c = content::ReadGameConfigs(file, problems);
  EXPECT_EQ(c->StartingMoney, 0);
  ASSERT_FALSE(problems.Empty());
  EXPECT_NE(problems.All().front().reason.find("line 3"), std::string::npos) << problems.All().front().reason;

  testing_support::LogCapture log;
  // LoadGameConfigs logs its problems itself, so the capture must exist before the call. With no
  // value to point at, the message shows (file) in place of a pointer.
  auto missing = content::LoadGameConfigs(dir.path() / "nothing.json");
  EXPECT_EQ(missing->MainGunDeflectCountPerLevel, (std::vector<int>{3, 5, 7}));
  EXPECT_TRUE(log.Contains("nothing.json: (file): cannot be opened", engine::LogLevel::Error));
}

}  // namespace
