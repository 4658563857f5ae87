/*
 * Checks how remote values, written as JSON, reach the fields of config objects through their
 * field tables. A test usually stages the JSON first and then applies it to an object: the table
 * gives the keys, and each value is parsed, checked against its range and either written or
 * refused with a warning that leaves the field as it was. Arrays travel as one text with
 * underscores between the elements. The config objects are local to each test, while the remote
 * store and the captured log outlast a single apply call, so warning counts add up within a test.
 */
#include "game/core/config/RemoteConfigHelper.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/config/GameConfigs.h"
#include "game/feedback/AudioConfigs.h"
#include "tests/game/GameFixture.h"

using game::GameConfigs;
using game::RemoteConfigHelper;

namespace {

// A bound type with every kind the binding knows, for the rules GameConfigs does not exercise.
struct Tunables {
  int Count = 1;
  long long Big = 2;
  double Precise = 0.5;
  std::string Title = "plain";
  std::vector<bool> Flags{true, false};
  std::vector<long long> Longs{1, 2};
  std::vector<double> Doubles{0.25};
  int Marked = 3;
  int Prefixed = 4;
  int Discarded = 5;
  // Listed in the table but not of a kind that is bound: "9_9" is sent for it below and it stays
  // (1, 2).
  engine::vec2 Range{1.f, 2.f};

  // The table is built once, on the first call, and shared by all instances. Unmarked fields are
  // bound only when the caller asks for all fields, marked ones in both modes, and the discard
  // mark wins over the parameter mark.
  static const game::FieldTable<Tunables>& Fields() {
    static const game::FieldTable<Tunables> table = {
        DR_FIELD(Tunables, Count),
        DR_FIELD(Tunables, Big),
        DR_FIELD(Tunables, Precise),
        DR_FIELD(Tunables, Title),
        DR_FIELD(Tunables, Flags),
        DR_FIELD(Tunables, Longs),
        DR_FIELD(Tunables, Doubles),
        DR_FIELD(Tunables, Marked, game::kRemoteConfigParameter),
        DR_FIELD(Tunables, Prefixed, game::kNamePrefixRemoteConfig | game::kRemoteConfigParameter),
        DR_FIELD(Tunables, Discarded, game::kDiscardRemoteConfig | game::kRemoteConfigParameter),
        DR_FIELD(Tunables, Range),
    };
    return table;
  }
};

class RemoteBinding : public game_testing::GameFixture {};

TEST_F(RemoteBinding, AFreshAssetHasTheAuthoredDefaults) {
  const GameConfigs c;
  // Pins the table's size together with its first and last entry; a new field needs this number
  // and the one below raised.
  EXPECT_EQ(GameConfigs::Fields().size(), 119u);
  EXPECT_EQ(GameConfigs::Fields().front().name, "AutoRemoteConfig");
  EXPECT_EQ(GameConfigs::Fields().back().name, "HideUnnecessaryUI");
  std::set<std::string_view> names;
  std::vector<std::string_view> discarded;
  for (const auto& f : GameConfigs::Fields()) {
    names.insert(f.name);
    if (f.Has(game::kDiscardRemoteConfig)) discarded.push_back(f.name);
  }
  // As many distinct names as entries means that no two fields share a key.
  EXPECT_EQ(names.size(), 119u);
  EXPECT_EQ(discarded, (std::vector<std::string_view>{"AutoRemoteConfig", "PreEndingRoadBreakableHorizontalCount",
                                                      "EnableCursorImage", "HideUnnecessaryUI"}));
  EXPECT_TRUE(c.AutoRemoteConfig);
  EXPECT_FALSE(c.IsRemoteConfigApplied());
  EXPECT_EQ(c.MainGunPowerPercentPerLevel, (std::vector<float>{0.f, 80.f, 100.f}));
  EXPECT_EQ(c.MainGunDeflectCountPerLevel, (std::vector<int>{3, 5, 7}));
  EXPECT_TRUE(c.EvolveProgressTargetPerLevel.empty());
  EXPECT_TRUE(c.EvolveTurretArmyCratesHealths.empty());
  EXPECT_EQ(c.LevelCompleteRewardAmountMoney, 100);
  EXPECT_FLOAT_EQ(c.TurretInitialAngularRotation, -30.f);
  EXPECT_FLOAT_EQ(c.HapticIntervalLimit, 0.15f);
  EXPECT_EQ(c.FinishBonusMoneyBarMultipliers, (std::vector<float>{3.f, 2.f, 1.5f}));
  EXPECT_EQ(c.SwordGateBodyMaterial, nullptr);
}

TEST_F(RemoteBinding, GameConfigsTakeRemoteValuesByFieldName) {
  Remote(R"({"StartingMoney": 77, "PreEndingRoadDepth": "5_10_20", "MathGateLimits": "10_ 20 _30",
             "FinishBonusMoneyBarMultipliers": "3_2_1.5", "TurretVisualLevelRatioProgress": "",
             "EnableDebugPanel": true, "PreEndingRoadBreakableHorizontalCount": 9, "AutoRemoteConfig": false,
             "CameraRunnerModeDistance": "14.5"})");
  GameConfigs c;
  // A value with more digits than a rounded text would keep, so a trip through text would show up
  // in the exact comparison below.
  c.GunCriticalRatio = 2.3456789f;
  c.ApplyRemoteConfig();
  EXPECT_TRUE(c.IsRemoteConfigApplied());
  EXPECT_EQ(c.StartingMoney, 77);
  EXPECT_EQ(c.PreEndingRoadDepth, (std::vector<int>{5, 10, 20}));
  // The blanks in "10_ 20 _30" are ignored.
  EXPECT_EQ(c.MathGateLimits, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(c.FinishBonusMoneyBarMultipliers, (std::vector<float>{3.f, 2.f, 1.5f}));
  // An empty text is a valid array without elements, unlike an empty piece between two
  // underscores.
  EXPECT_TRUE(c.TurretVisualLevelRatioProgress.empty());
  EXPECT_TRUE(c.EnableDebugPanel);
  // A number may also arrive as text.
  EXPECT_FLOAT_EQ(c.CameraRunnerModeDistance, 14.5f);
  // The remote 9 is ignored because the field carries the discard mark.
  EXPECT_EQ(c.PreEndingRoadBreakableHorizontalCount, 3);
  // The switch is discarded too, so a remote value cannot turn off the binding it arrives through.
  EXPECT_TRUE(c.AutoRemoteConfig);
  EXPECT_EQ(c.GunCriticalRatio, 2.3456789f);  // exactly kept without a remote value
  EXPECT_EQ(c.MainGunPowerPercentPerLevel, (std::vector<float>{0.f, 80.f, 100.f}));
}

TEST_F(RemoteBinding, WithoutTheAutoSwitchNothingChangesButTheFlag) {
  Remote(R"({"StartingMoney": 77, "PreEndingRoadDepth": "5_10_20"})");
  GameConfigs c;
  c.AutoRemoteConfig = false;
  c.ApplyRemoteConfig();
  // The flag says that the apply call ran, not that a value was taken.
  EXPECT_TRUE(c.IsRemoteConfigApplied());
  EXPECT_EQ(c.StartingMoney, 0);
  EXPECT_EQ(c.PreEndingRoadDepth, (std::vector<int>{2, 4}));
}

TEST_F(RemoteBinding, ABadPieceKeepsThatFieldAndBindsTheRest) {
  Remote(R"({"MathGateLimits": "1_x_3", "PreEndingRoadDepth": "1__3", "MiniGameLevelXPs": "5_2.5",
             "FinishBonusMoneyBarMultipliers": "1,5_2", "StartingMoney": 12, "SwordGateProgressPerLevel": "7_8"})");
  GameConfigs c;
  c.ApplyRemoteConfig();
  // One bad piece refuses the whole array: "1_x_3" does not become 1 and 3.
  EXPECT_EQ(c.MathGateLimits, (std::vector<int>{20, 30, 40}));
  // "1__3" holds an empty piece, which is no number.
  EXPECT_EQ(c.PreEndingRoadDepth, (std::vector<int>{2, 4}));
  // An int array takes no fractions: 2.5 is refused rather than cut to 2.
  EXPECT_EQ(c.MiniGameLevelXPs, (std::vector<int>{100, 200}));
  // The comma in "1,5" is not read as a decimal point.
  EXPECT_EQ(c.FinishBonusMoneyBarMultipliers, (std::vector<float>{3.f, 2.f, 1.5f}));
  EXPECT_EQ(c.StartingMoney, 12);
  EXPECT_EQ(c.SwordGateProgressPerLevel, (std::vector<int>{7, 8}));
  // One warning for each refused field; the two good keys add none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
  EXPECT_TRUE(log.Contains("'MathGateLimits'", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("\"x\"", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("'PreEndingRoadDepth'", engine::LogLevel::Warning));
}

// A typo'd key and a value of the wrong type: each one warning, and every field keeps its value.
TEST_F(RemoteBinding, UnknownKeysAndWrongTypesAreWarnedAndChangeNothing) {
  Remote(R"({"Bogus": 1, "EnableDebugPanel": "yes", "PreEndingRoadDepth": [5, 10], "StartingMoney": 12})");
  GameConfigs c;
  c.ApplyRemoteConfig();
  EXPECT_FALSE(c.EnableDebugPanel);
  // A real JSON array is refused even though its elements are ints, as arrays have to come as
  // text.
  EXPECT_EQ(c.PreEndingRoadDepth, (std::vector<int>{2, 4}));
  EXPECT_EQ(c.StartingMoney, 12);
  // "Bogus" is not among these two: applying reports bad values only, and unknown keys wait for
  // the separate call below.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("'EnableDebugPanel': expected a bool, got a text \"yes\"", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("'PreEndingRoadDepth': expected an array of ints (a text like \"2_4\"), got an array [5,10]",
                           engine::LogLevel::Warning));
  // After the last binder, only the key no field asked for is left.
  EXPECT_EQ(engine::RemoteConfig::Main().WarnUnknownKeys(), 1u);
  EXPECT_TRUE(log.Contains("'Bogus'", engine::LogLevel::Warning));

  // Settings that are not bound (the auto switch off, or never remote) are still not typos.
  engine::RemoteConfig::Main().Clear();  // forgets what was asked above
  Remote(R"({"StartingMoney": 5, "AutoRemoteConfig": false, "Bogus": 2})");
  GameConfigs off;
  off.AutoRemoteConfig = false;
  off.ApplyRemoteConfig();
  EXPECT_EQ(off.StartingMoney, 0);
  EXPECT_EQ(engine::RemoteConfig::Main().UnknownKeys(), (std::vector<std::string>{"Bogus"}));
}

TEST_F(RemoteBinding, EveryKindAndEveryMark) {
  Remote(R"({"Count": 9, "Big": 9000000000, "Precise": 0.125, "Title": "fancy", "Flags": "0_1_2_1",
             "Longs": "+5_-6", "Doubles": "1e-3_Infinity", "Marked": 30, "pre_Prefixed": 40, "Prefixed": 41,
             "Discarded": 50, "Range": "9_9"})");
  Tunables all;
  // True binds the unmarked fields as well, and "pre_" goes before the key of a field that has the
  // prefix mark.
  RemoteConfigHelper::ApplyRemoteConfigForInstance(all, true, "pre_");
  EXPECT_EQ(all.Count, 9);
  // Nine billion does not fit 32 bits, so it would be damaged if it passed through an int.
  EXPECT_EQ(all.Big, 9000000000LL);
  EXPECT_DOUBLE_EQ(all.Precise, 0.125);
  EXPECT_EQ(all.Title, "fancy");
  // The piece 2 reads as true.
  EXPECT_EQ(all.Flags, (std::vector<bool>{false, true, false, true}));
  // A leading plus sign is accepted.
  EXPECT_EQ(all.Longs, (std::vector<long long>{5, -6}));
  ASSERT_EQ(all.Doubles.size(), 2u);
  EXPECT_DOUBLE_EQ(all.Doubles[0], 0.001);
  EXPECT_TRUE(std::isinf(all.Doubles[1]));
  EXPECT_EQ(all.Marked, 30);
  // Taken from "pre_Prefixed"; the bare "Prefixed" with 41 is not used.
  EXPECT_EQ(all.Prefixed, 40);
  EXPECT_EQ(all.Discarded, 5);
  EXPECT_EQ(all.Range, engine::vec2(1.f, 2.f));

  Tunables marked;
  RemoteConfigHelper::ApplyRemoteConfigForInstance(marked, false, "pre_");
  // With false the remote 9 is passed over, while the marked fields below still take theirs.
  EXPECT_EQ(marked.Count, 1);
  EXPECT_EQ(marked.Title, "plain");
  EXPECT_EQ(marked.Marked, 30);
  EXPECT_EQ(marked.Prefixed, 40);
  EXPECT_EQ(marked.Discarded, 5);
}

TEST_F(RemoteBinding, ArraysKeepTheirElementsWithoutARemoteValue) {
  Tunables t;
  t.Doubles = {0.1, 1e21, -2.5};
  // Nothing is staged here, so each field must come through untouched, including doubles that are
  // awkward to write as text.
  RemoteConfigHelper::ApplyRemoteConfigForInstance(t, true);
  EXPECT_EQ(t.Doubles, (std::vector<double>{0.1, 1e21, -2.5}));
  EXPECT_EQ(t.Flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(RemoteConfigHelper::ToArrayText(std::vector<float>{3.f, 2.f, 1.5f}), "3_2_1.5");
  EXPECT_EQ(RemoteConfigHelper::ToArrayText(std::vector<int>{2, 4}), "2_4");
  // Written in short form, although the nearest float to 0.1 has many more digits.
  EXPECT_EQ(RemoteConfigHelper::ToArrayText(std::vector<float>{0.1f}), "0.1");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(RemoteBinding, NumbersBeyondTheTypeReadAsInfinityOrZero) {
  // Sixty zeros and a 1 make 1e-61, far below the smallest float of about 1.4e-45, without any
  // exponent in the text.
  const std::string tinyWithoutExponent = "0." + std::string(60, '0') + "1";
  // Digits and exponent have to be weighed together: "100e-60" is 1e-58 and becomes zero,
  // "0.001e+60" is 1e57 and becomes infinity. The last exponent is too large even for a 64-bit
  // integer.
  const std::pair<std::string, float> cases[] = {
      {"1e50", INFINITY},          {"-1e50", -INFINITY},       {"1e-50", 0.f},
      {"-1e-50", -0.f},            {tinyWithoutExponent, 0.f}, {"-" + tinyWithoutExponent, -0.f},
      {"100e-60", 0.f},            {"0.001e+60", INFINITY},    {"1" + std::string(50, '0'), INFINITY},
      {"1e-99999999999999999999", 0.f}};
  for (const auto& [text, expected] : cases) {
    const auto value = RemoteConfigHelper::ParseFloat(text);
    // A number beyond the type's reach is still a number, so it must give a value and not a parse
    // failure.
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(*value, expected) << text;
    // Minus zero compares equal to zero, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(*value), std::signbit(expected)) << text;
  }
  // This is 5e-401, under the smallest double of about 4.9e-324.
  const auto tinyDouble = RemoteConfigHelper::ParseDouble("0." + std::string(400, '0') + "5");
  ASSERT_TRUE(tinyDouble.has_value());
  EXPECT_EQ(*tinyDouble, 0.0);
}

// Values the game cannot play with (a runner that never moves, a pre-ending road of millions of
// metres, a skip count that leaves no level) keep the authored value, with the key and the range.
TEST_F(RemoteBinding, ValuesOutsideTheirRangeAreRefusedNamingTheKeyAndTheRange) {
  Remote(R"({"MainPlayerRunnerForwardSpeed": 0, "PreEndingRoadInitialSpace": 1e7, "LevelSkipCountAtRepeat": -1,
             "PreEndingRoadDepth": "1_1000000", "EvolveTurretArmyCratesHealths": "1_NaN",
             "PreEndingRoadZForwardDistanceJump": 100, "MainPlayerMiniGameForwardSpeed": 0.5})");
  GameConfigs c;
  c.ApplyRemoteConfig();
  EXPECT_EQ(c.MainPlayerRunnerForwardSpeed, 8.f);
  EXPECT_EQ(c.PreEndingRoadInitialSpace, 15.f);
  EXPECT_EQ(c.LevelSkipCountAtRepeat, 0);
  // The 1 lies inside the range, but 1000000 does not, and that refuses both elements.
  EXPECT_EQ(c.PreEndingRoadDepth, (std::vector<int>{2, 4}));
  // NaN compares false with both ends, so a plain "below min or above max" test would let it pass.
  EXPECT_TRUE(c.EvolveTurretArmyCratesHealths.empty());
  EXPECT_EQ(c.PreEndingRoadZForwardDistanceJump, 100.f);  // the ends of a range are inside it
  EXPECT_EQ(c.MainPlayerMiniGameForwardSpeed, 0.5f);
  // Seven keys are sent; five are refused and the last two are accepted.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);
  EXPECT_TRUE(log.Contains("remote config 'MainPlayerRunnerForwardSpeed': 0 is outside the allowed range 0.5 to "
                           "1000; the value stays 8", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("'PreEndingRoadInitialSpace': 10000000 is outside the allowed range 0 to 1000"));
  EXPECT_TRUE(log.Contains("'LevelSkipCountAtRepeat': -1 is outside the allowed range 0 to 2147483647"));
  // The element number counts from 0, so element 1 of 2 is the second one.
  EXPECT_TRUE(log.Contains("'PreEndingRoadDepth': element 1 of 2: 1000000 is outside the allowed range 0 to 600; "
                           "the value stays \"2_4\""));
  EXPECT_TRUE(log.Contains("'EvolveTurretArmyCratesHealths': element 1 of 2: nan is outside"));
}

// Every number the tuning holds has a finite range, and the built-in defaults lie inside it.
TEST_F(RemoteBinding, EveryTuningNumberHasARangeThatHoldsItsDefault) {
  const GameConfigs defaults;
  for (const auto& field : GameConfigs::Fields()) {
    const bool number = game::IsNumberField(field);
    if (number) {
      EXPECT_TRUE(std::isfinite(field.range.min) && std::isfinite(field.range.max)) << field.name;
    }
  }
  // ADD_FAILURE does not stop the test, so one run names every default that lies outside its
  // range.
  game::ForEachRangeProblem(defaults, GameConfigs::Fields(), [](const auto& field, const std::string& problem) {
    ADD_FAILURE() << field.name << ": " << problem;
  });
}

TEST_F(RemoteBinding, AudioEntriesUseTheirSoundNameAsPrefix) {
  Remote(R"({"HitObstacleEnabled": false, "HitObstacleVolume": 0.25, "MinSoundInterval": 0.3, "Volume": 0.1})");
  game::AudioConfigs configs;
  configs.AudioClipDatas.resize(2);
  // The sound must be set before applying, since its name makes the keys: HitObstacle and Volume
  // give "HitObstacleVolume".
  configs.AudioClipDatas[0].SoundID = game::SoundID::HitObstacle;
  configs.AudioClipDatas[1].SoundID = game::SoundID::Shoot;
  configs.ApplyRemoteConfig();
  EXPECT_FALSE(configs.AudioClipDatas[0].Enabled);
  EXPECT_FLOAT_EQ(configs.AudioClipDatas[0].Volume, 0.25f);
  EXPECT_TRUE(configs.AudioClipDatas[1].Enabled);
  // No key starts with this entry's sound name, and the bare "Volume" of 0.1 does not reach it.
  EXPECT_FLOAT_EQ(configs.AudioClipDatas[1].Volume, 1.f);
  // This field belongs to the whole set, so its key has no prefix.
  EXPECT_FLOAT_EQ(configs.MinSoundInterval, 0.3f);
}

}  // namespace
