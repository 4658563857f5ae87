/*
 * Pins the exact results of the number, table, text, layer and sequence helpers, mostly as pairs
 * of input and expected output at thresholds and edge cases. The helpers are called without
 * set-up, apart from the stored bool test, which needs the preferences of the game fixture. A
 * LogCapture is created before the calls whose error reports are checked.
 */
#include "game/utilities/GenericUtilities.h"

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "game/utilities/IEnumerableUtilities.h"
#include "game/utilities/SingleLayerProperty.h"
#include "tests/game/GameFixture.h"

using game::GenericUtilities;

namespace {

// The suffix is chosen before rounding, which is why 999999 gives 1000k and not 1M. 1234 keeps two
// decimals, 123456789 one and 99999 none. Negative numbers get digit grouping instead of a suffix.
TEST(KiloFormatNumber, TextsAtEveryThreshold) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"},          {999, "999"},          {1000, "1k"},          {1234, "1.23k"},
      {99999, "100k"},   {100000, "100k"},      {150000, "150k"},      {999999, "1000k"},
      {1000000, "1M"},   {2500000, "2.5M"},     {99999999, "100M"},    {100000000, "100M"},
      {123456789, "123.5M"}, {INT_MAX, "2147.5M"}, {-1500, "-1,500"},  {-999, "-999"},
      {INT_MIN, "-2,147,483,648"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(GenericUtilities::KiloFormatNumber(number), text) << number;
}

// 1.96 is 0.04 from 2 and so prints as 2, while 2.26 is too far from a whole number and rounds to
// 2.3. A small negative such as -0.01 prints 0, without a minus sign.
TEST(GetSingleDigitSafeFormatString, WholeWithinATwentiethElseOneDecimal) {
  const std::pair<float, const char*> cases[] = {{2.26f, "2.3"}, {1.96f, "2"},   {2.f, "2"},     {2.5f, "2.5"},
                                                 {-0.01f, "0"},  {-1.26f, "-1.3"}, {0.04f, "0"}, {0.06f, "0.1"},
                                                 {100.f, "100"}, {-3.f, "-3"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(GenericUtilities::GetSingleDigitSafeFormatString(value), text) << value;
  EXPECT_EQ(GenericUtilities::GetSingleDigitSafeFormatString(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(GenericUtilities::GetSingleDigitSafeFormatString(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(GetContinousData, IntTablesContinueTheirLastStep) {
  // Past the end the last step repeats: the table 0, 80, 100 ends with a step of 20, so index 5 is
  // 100 + 3 * 20 = 160. A single entry has no step and stays constant.
  const std::vector<int> single{100}, three{0, 80, 100}, two{2, 4};
  EXPECT_EQ(GenericUtilities::GetContinousData(single, 7), 100);
  EXPECT_EQ(GenericUtilities::GetContinousData(three, 1), 80);
  EXPECT_EQ(GenericUtilities::GetContinousData(three, 2), 100);
  EXPECT_EQ(GenericUtilities::GetContinousData(three, 3), 120);
  EXPECT_EQ(GenericUtilities::GetContinousData(three, 5), 160);
  EXPECT_EQ(GenericUtilities::GetContinousData(two, 4), 10);
  // Far past the end the progression is clamped to the int range instead of wrapping round.
  EXPECT_EQ(GenericUtilities::GetContinousData(two, INT_MAX), INT_MAX);
}

// The table ends with a step of -0.5, so index 3 is 1.0. A negative index gives the first entry
// here, unlike the int tables, where it gives 0 and an error.
TEST(GetContinousData, FloatTablesAndNegativeIndex) {
  const std::vector<float> table{3.f, 2.f, 1.5f};
  EXPECT_FLOAT_EQ(GenericUtilities::GetContinousData(table, 3), 1.0f);
  EXPECT_FLOAT_EQ(GenericUtilities::GetContinousData(table, -4), 3.f);
  EXPECT_FLOAT_EQ(GenericUtilities::GetContinousData(std::vector<float>{0.25f}, 9), 0.25f);
}

TEST(GetContinousData, TextTablesCycle) {
  const std::vector<std::string> table{"a", "b", "c"};
  // Text has no step to extend, so the index wraps: 4 % 3 = 1 is b.
  EXPECT_EQ(GenericUtilities::GetContinousData(table, 4), "b");
  EXPECT_EQ(GenericUtilities::GetContinousData(table, 2), "c");
}

TEST(GetContinousData, EmptyTablesAndNegativeIndicesAreReportedNotRead) {
  testing_support::LogCapture log;
  EXPECT_EQ(GenericUtilities::GetContinousData(std::vector<int>{}, 0), 0);
  EXPECT_FLOAT_EQ(GenericUtilities::GetContinousData(std::vector<float>{}, 3), 0.f);
  EXPECT_FALSE(GenericUtilities::GetContinousData(std::vector<std::string>{}, 0).has_value());
  EXPECT_EQ(GenericUtilities::GetContinousData(std::vector<int>{1, 2}, -1), 0);
  EXPECT_FALSE(GenericUtilities::GetContinousData(std::vector<std::string>{"a"}, -1).has_value());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u);
}

// Rejected values leave the earlier 5 in place, so the mask stays 1 << 5 = 32. Layer 31 sets the
// sign bit, which makes the mask the smallest 32-bit int.
TEST(SingleLayerProperty, AcceptsOnlyOneToThirtyOne) {
  game::SingleLayerProperty layer;
  layer.Set(5);
  layer.Set(0);
  layer.Set(32);
  layer.Set(-3);
  EXPECT_EQ(layer.LayerIndex(), 5);
  EXPECT_EQ(layer.Mask(), 32);
  layer.Set(31);
  EXPECT_EQ(layer.Mask(), std::numeric_limits<std::int32_t>::min());
}

TEST(VectorHelpers, FlattenIfNaNKeepsInfinitiesAndQuaternionSignIsIgnored) {
  const float inf = std::numeric_limits<float>::infinity();
  const engine::vec3 v = GenericUtilities::FlattenIfNaN({std::nanf(""), inf, -inf});
  EXPECT_EQ(v.x, 0.f);
  EXPECT_EQ(v.y, inf);
  EXPECT_EQ(v.z, -inf);
  const engine::quat q = engine::Euler(10.f, 20.f, 30.f);
  // q and -q have opposite components but describe the same rotation, so they must compare equal.
  EXPECT_TRUE(GenericUtilities::IsQuaternionApproximate(q, -q, 1e-5f));
  EXPECT_FALSE(GenericUtilities::IsQuaternionApproximate(q, engine::Identity(), 1e-5f));
  // Height is ignored, as y = 50 shows, and x = 1 on the border counts as inside.
  EXPECT_TRUE(GenericUtilities::Contains2D(engine::Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}), {1.f, 50.f, 0.f}));
  EXPECT_FALSE(GenericUtilities::Contains2D(engine::Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}), {1.01f, 0.5f, 0.f}));
}

TEST(TextHelpers, RemoveWhiteSpaceTakesUnicodeSpaces) {
  EXPECT_EQ(GenericUtilities::RemoveWhiteSpace(" 10_\t20\u00a0_\u300030\n"), "10_20_30");
  EXPECT_EQ(GenericUtilities::RemoveWhiteSpace("caf\u00e9 ok"), "caf\u00e9ok");
  EXPECT_TRUE(GenericUtilities::IsNullOrWhiteSpace(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(GenericUtilities::IsNullOrWhiteSpace("\u2003 \t"));
  EXPECT_FALSE(GenericUtilities::IsNullOrWhiteSpace(" x "));
}

TEST(IEnumerableUtilities, StatisticsAndSplits) {
  using game::IEnumerableUtilities;
  EXPECT_EQ(IEnumerableUtilities::Mode(std::vector<int>{1, 2, 2, 3, 3}), (std::vector<int>{2, 3}));
  // The mean is 5 and the squared deviations sum to 32; dividing by all 8 values, not 7, gives 4
  // and the root 2.
  EXPECT_DOUBLE_EQ(*IEnumerableUtilities::StandardDeviation(std::vector<int>{2, 4, 4, 4, 5, 5, 7, 9}), 2.0);
  EXPECT_DOUBLE_EQ(*IEnumerableUtilities::Median(std::vector<float>{5.f, 1.f, 3.f}), 3.0);
  // Sorted this is 1, 2, 3, 4; an even count takes the mean of the middle pair.
  EXPECT_DOUBLE_EQ(*IEnumerableUtilities::Median(std::vector<int>{4, 1, 3, 2}), 2.5);
  const auto [even, odd] = IEnumerableUtilities::Partition(std::vector<int>{1, 2, 3, 4, 5}, [](int x) { return x % 2 == 0; });
  EXPECT_EQ(even, (std::vector<int>{2, 4}));
  EXPECT_EQ(odd, (std::vector<int>{1, 3, 5}));

  testing_support::LogCapture log;
  EXPECT_FALSE(IEnumerableUtilities::Median(std::vector<int>{}).has_value());
  EXPECT_FALSE(IEnumerableUtilities::StandardDeviation(std::vector<double>{}).has_value());
  EXPECT_TRUE(log.Contains("The source sequence is empty.", engine::LogLevel::Error));
}

class PrefBools : public game_testing::GameFixture {};

// A missing key reads as false. SetBool stores 1 for true, and a stored 2 reads as false too, so
// the value is compared with 1 rather than tested for non-zero.
TEST_F(PrefBools, TrueOnlyForTheIntegerOne) {
  EXPECT_FALSE(GenericUtilities::GetBool("flag"));
  EXPECT_TRUE(GenericUtilities::SetBool("flag", true));
  EXPECT_EQ(prefs().GetInt("flag"), 1);
  EXPECT_TRUE(GenericUtilities::GetBool("flag"));
  prefs().SetInt("flag", 2);
  EXPECT_FALSE(GenericUtilities::GetBool("flag"));
}

}  // namespace
