/*
 * Exercises RemoteConfig as a source of key and value pairs: JSON goes in through LoadText or
 * LoadFile, and typed getters hand values back or fall back to the caller's default. A table of
 * JSON values drives the conversion checks, while the remaining tests cover failed loads, absent
 * and duplicate keys, and warnings. Error and warning lines are read back from the fixture's log,
 * which several tests clear first so that only the step under test is counted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/remote/RemoteConfig.h"
#include "tests/support/SceneFixture.h"

using engine::LogLevel;
using engine::RemoteConfig;

namespace {

// One value as it appears in the file, and what each getter makes of it (nullopt: the default).
struct Row {
  const char* json;
  // Numbers are written out afresh, so 2.0 reads as "2" and 1e3 as "1000", while a JSON text comes
  // back unchanged, surrounding blanks included.
  std::optional<const char*> text;
  // Only 0, 1, true and false have a reading here, also as texts with other letter case or blanks
  // around them. The number 12 is no bool and gives the default.
  std::optional<bool> boolean;
  // The value must be whole and in range, however it is spelled: 2.0 and 1e3 are accepted, 1.5 and
  // 3000000000 are not.
  std::optional<int> integer;
  // Takes 3000000000, but 18446744073709551615 lies past the largest signed 64-bit value and gives
  // the default instead of wrapping.
  std::optional<long long> whole;
  // 1e300 is too large for a float and gives the default rather than infinity, although the double
  // getter still reads it.
  std::optional<float> single;
  std::optional<double> decimal;
};

// Shorthand that keeps the table columns narrow.
constexpr auto no = std::nullopt;

// The columns follow the fields of Row: JSON, text, bool, int, long long, float, double. A new row
// needs them in this order, because several neighbouring types convert into each other without an
// error.
const Row kRows[] = {
    // numbers
    {"1.5", "1.5", no, no, no, 1.5f, 1.5},
    {"12", "12", no, 12, 12, 12.f, 12.0},
    {"-3", "-3", no, -3, -3, -3.f, -3.0},
    {"0", "0", false, 0, 0, 0.f, 0.0},
    {"1", "1", true, 1, 1, 1.f, 1.0},
    {"2.0", "2", no, 2, 2, 2.f, 2.0},
    {"0.1", "0.1", no, no, no, 0.1f, 0.1},
    {"1e3", "1000", no, 1000, 1000, 1000.f, 1000.0},
    {"3000000000", "3000000000", no, no, 3000000000LL, 3e9f, 3e9},
    {"1e300", "1e+300", no, no, no, no, 1e300},
    {"18446744073709551615", "18446744073709551615", no, no, no, 1.8446744e19f, 18446744073709551615.0},
    // booleans
    {"true", "true", true, 1, 1, 1.f, 1.0},
    {"false", "false", false, 0, 0, 0.f, 0.0},
    // texts
    {"\"1.5\"", "1.5", no, no, no, 1.5f, 1.5},
    {"\"12\"", "12", no, 12, 12, 12.f, 12.0},
    {"\" 7 \"", " 7 ", no, 7, 7, 7.f, 7.0},
    {"\"+4\"", "+4", no, 4, 4, 4.f, 4.0},
    {"\"1\"", "1", true, 1, 1, 1.f, 1.0},
    {"\"0\"", "0", false, 0, 0, 0.f, 0.0},
    {"\"true\"", "true", true, 1, 1, 1.f, 1.0},
    {"\"False\"", "False", false, 0, 0, 0.f, 0.0},
    {"\"1,5\"", "1,5", no, no, no, no, no},  // invariant form only
    {"\"12abc\"", "12abc", no, no, no, no, no},
    {"\"nan\"", "nan", no, no, no, no, no},
    {"\"\"", "", no, no, no, no, no},
    {"\"2_4\"", "2_4", no, no, no, no, no},
    {"\"yes\"", "yes", no, no, no, no, no},
    {"\"TRUE\"", "TRUE", true, 1, 1, 1.f, 1.0},
    {"\" 1 \"", " 1 ", true, 1, 1, 1.f, 1.0},
    {"\" true \"", " true ", true, 1, 1, 1.f, 1.0},
    {"\"NaN\"", "NaN", no, no, no, no, no},
    {"\"Infinity\"", "Infinity", no, no, no, no, no},
    {"\"-inf\"", "-inf", no, no, no, no, no},
    {"\"1e400\"", "1e400", no, no, no, no, no},
    {"\"99999999999999999999\"", "99999999999999999999", no, no, no, 1e20f, 1e20},
    // no reading at all
    {"null", no, no, no, no, no, no},
    {"[1, 2]", no, no, no, no, no, no},
    {"{\"a\": 1}", no, no, no, no, no, no},
};

// gtest builds a new fixture object for each test, so each one starts with its own temp and log
// members.
class RemoteConfigTest : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  testing_support::LogCapture log;
};

TEST_F(RemoteConfigTest, EachGetterReadsNumbersBooleansAndTextsInTheInvariantForm) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.json);
    RemoteConfig rc;
    // The row's JSON is pasted in without added quotes, so one table can hold numbers, texts,
    // null, arrays and objects. The row 1.5 becomes {"k": 1.5}.
    ASSERT_TRUE(rc.LoadText(std::string("{\"k\": ") + row.json + "}"));
    EXPECT_EQ(rc.Get("k", "DEF"), row.text.value_or("DEF"));
    // Both defaults are tried because one alone cannot tell a fallback from a reading: "yes" must
    // give false and then true, while "true" must give true both times.
    EXPECT_EQ(rc.GetBool("k", false), row.boolean.value_or(false));
    EXPECT_EQ(rc.GetBool("k", true), row.boolean.value_or(true));
    // No row holds -77, so a returned default cannot be mistaken for a value that was read.
    EXPECT_EQ(rc.GetInt("k", -77), row.integer.value_or(-77));
    EXPECT_EQ(rc.GetLong("k", -77), row.whole.value_or(-77));
    EXPECT_EQ(rc.GetFloat("k", -77.f), row.single.value_or(-77.f));
    EXPECT_EQ(rc.GetDouble("k", -77.0), row.decimal.value_or(-77.0));
  }
}

TEST_F(RemoteConfigTest, MissingKeyGivesTheDefault) {
  RemoteConfig rc;
  ASSERT_TRUE(rc.LoadText(R"({"present": 5, "nothing": null})"));
  EXPECT_TRUE(rc.IsLoaded());
  // A null entry counts towards the size, yet HasKey treats it as absent.
  EXPECT_EQ(rc.Size(), 2u);
  EXPECT_TRUE(rc.HasKey("present"));
  EXPECT_FALSE(rc.HasKey("absent"));
  EXPECT_FALSE(rc.HasKey("nothing"));
  // Keys are case-sensitive.
  EXPECT_FALSE(rc.HasKey("Present"));
  EXPECT_EQ(rc.Get("absent", "authored"), "authored");
  EXPECT_EQ(rc.Get("absent"), "");
  EXPECT_EQ(rc.GetInt("absent", 9), 9);
  EXPECT_EQ(rc.GetFloat("absent", 0.25f), 0.25f);
  rc.Clear();
  EXPECT_FALSE(rc.IsLoaded());
  EXPECT_EQ(rc.GetInt("present", 9), 9);
}

TEST_F(RemoteConfigTest, BrokenJsonIsReportedWithFileLineColumnAndLeavesAnEmptySource) {
  struct Case {
    const char* text;
    // Lines and columns count from 1, and the column need not be where the bad word starts: for
    // "{"a": 1} trailing" column 12 is the a, two characters into the word. The 1e400 case pins
    // only the line.
    const char* where;   // "file:line:column" as reported
    const char* reason;  // part of the reason
  };
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": tru\n}\n", ":3:10:", "invalid literal"},
      {"{\n  \"a\": 1,\n  \"b\": 2,\n}", ":4:1:", "object key"},
      {"", ":1:1:", "end of input"},
      {"{\"a\": 1} trailing", ":1:12:", "end of input"},
      {"[1, 2, 3]", ":1:1:", "not an object"},
      {"\"just text\"", ":1:1:", "not an object"},
      {"{\"a\": 1,\n \"huge\": 1e400}", ":2:", "1e400"},  // too large for a double
      {"{\"a\": NaN}", ":1:7:", "invalid literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = temp.path() / "remote.json";
    // Binary mode keeps the newlines as given, so the reported positions match on each platform.
    // The temporary stream closes at the end of this statement, which puts the text on disk before
    // LoadFile opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    RemoteConfig rc;
    // Loading something valid first shows that a failed load drops the old values instead of
    // keeping them.
    ASSERT_TRUE(rc.LoadText(R"({"old": 1})"));
    log.Clear();
    EXPECT_FALSE(rc.LoadFile(file));
    EXPECT_FALSE(rc.IsLoaded());
    EXPECT_EQ(rc.Size(), 0u);
    EXPECT_EQ(rc.GetInt("old", 0), 0);
    // This has to be an ASSERT: with no line logged, taking back() below would be undefined.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find(file.string() + c.where), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
}

TEST_F(RemoteConfigTest, MissingFileIsReportedAndLeavesAnEmptySource) {
  RemoteConfig rc;
  const auto file = temp.path() / "none.json";
  EXPECT_FALSE(rc.LoadFile(file));
  EXPECT_FALSE(rc.IsLoaded());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(file.string() + ": cannot be opened: no such file", LogLevel::Error));
  log.Clear();
  EXPECT_FALSE(rc.LoadFile(temp.path()));  // a directory is no file either
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  // Neither is a device that never ends, nor memory that cannot be read: refused, never thrown.
  for (const char* device : {"/dev/zero", "/proc/self/mem"}) {
    log.Clear();
    EXPECT_FALSE(rc.LoadFile(device));
    // Only the path and the separator are pinned, which leaves the wording of the reason open.
    EXPECT_TRUE(log.Contains(std::string(device) + ": ", LogLevel::Error)) << device;
  }
}

TEST_F(RemoteConfigTest, LoadsAFileAndKeepsTextsAsWritten) {
  const auto file = temp.path() / "remote.json";
  // The file starts with a UTF-8 byte order mark, which loading has to skip. The doubled
  // backslashes put JSON escapes into the file, and these must come back as UTF-8 characters.
  std::ofstream(file) << "\xEF\xBB\xBF{\n \"PowerUpgradeItemPrices\": \"10_ 20 _30\",\n \"Speed\": 7.25,\n"
                         " \"Name\": \"Gr\\u00fc\\u00dfe\"\n}\n";
  RemoteConfig rc;
  ASSERT_TRUE(rc.LoadFile(file));
  EXPECT_EQ(rc.Get("PowerUpgradeItemPrices"), "10_ 20 _30");
  // 7.25 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(rc.GetDouble("Speed", 0), 7.25);
  EXPECT_EQ(rc.Get("Name"), "Grüße");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(RemoteConfigTest, MainIsOneSharedSource) {
  RemoteConfig::Main().LoadText(R"({"x": 3})");
  EXPECT_EQ(&RemoteConfig::Main(), &RemoteConfig::Main());
  EXPECT_EQ(RemoteConfig::Main().GetInt("x", 0), 3);
  // The shared source outlives this test, so it is emptied to keep "x" from reaching later tests
  // in the same process.
  RemoteConfig::Main().Clear();
}

TEST_F(RemoteConfigTest, DuplicateKeysKeepTheLastAndNestedObjectsGiveTheDefault) {
  RemoteConfig rc;
  ASSERT_TRUE(rc.LoadText(R"({"k": 1, "k": 2, "nested": {"k": 5}, "list": [1]})"));
  EXPECT_EQ(rc.GetInt("k", 0), 2);
  EXPECT_EQ(rc.GetInt("nested", -1), -1);
  EXPECT_EQ(rc.Get("nested", "def"), "def");
  EXPECT_EQ(rc.GetBool("list", true), true);
  // The repeated "k" counts once, and the "k" inside "nested" neither counts nor replaces the
  // outer one: k, nested and list make 3.
  EXPECT_EQ(rc.Size(), 3u);
}

// A value the getter cannot read: one warning per key and type, naming key, expected type and value.
TEST_F(RemoteConfigTest, AWrongTypeIsWarnedOnceWithKeyTypeAndValue) {
  struct Case {
    const char* json;
    // Each reader turns its result into a string so that getters of different types fit one table.
    // The lambdas must stay without captures to convert to this function pointer.
    std::string (*read)(const RemoteConfig&);
    const char* expected;
  };
  const Case cases[] = {
      {R"("yes")", [](const RemoteConfig& rc) { return std::to_string(rc.GetBool("k", false)); },
       "'k': expected a bool, got a text \"yes\"; the value stays false"},
      {"1.5", [](const RemoteConfig& rc) { return std::to_string(rc.GetInt("k", 4)); },
       "'k': expected an int, got a number 1.5; the value stays 4"},
      {"[1, 2]", [](const RemoteConfig& rc) { return rc.Get("k", "2_4"); },
       "'k': expected a text, got an array [1,2]; the value stays \"2_4\""},
      {R"({"a": 1})", [](const RemoteConfig& rc) { return std::to_string(rc.GetFloat("k", 0.5f)); },
       "'k': expected a float, got an object {\"a\":1}; the value stays 0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    log.Clear();
    RemoteConfig rc;
    ASSERT_TRUE(rc.LoadText(std::string("{\"k\": ") + c.json + "}"));
    const std::string first = c.read(rc);
    // Only the warning is limited to once; the second read must still give the same default.
    EXPECT_EQ(c.read(rc), first);  // read again: no second warning
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(c.expected, LogLevel::Warning));
  }
  log.Clear();
  RemoteConfig rc;
  ASSERT_TRUE(rc.LoadText(R"({"k": 3, "missing": null})"));
  EXPECT_EQ(rc.GetInt("k", 0), 3);
  EXPECT_EQ(rc.GetInt("missing", 1), 1);
  EXPECT_EQ(rc.GetInt("absent", 1), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);  // readable, null and absent values warn about nothing
}

TEST_F(RemoteConfigTest, KeysNobodyAskedForAreWarnedOnceEach) {
  RemoteConfig rc;
  ASSERT_TRUE(rc.LoadText(R"({"Bogus": 1, "EnableDebugPanel": "yes", "Speed": 2, "Typo": "x"})"));
  // Before the first read all four keys are unknown.
  EXPECT_EQ(rc.UnknownKeys(), (std::vector<std::string>{"Bogus", "EnableDebugPanel", "Speed", "Typo"}));
  rc.GetBool("EnableDebugPanel", false);  // asked, even though its value is unreadable
  // HasKey counts as asking too, so "Speed" drops out along with "EnableDebugPanel" and two of the
  // four keys are left to warn about.
  EXPECT_TRUE(rc.HasKey("Speed"));
  log.Clear();
  EXPECT_EQ(rc.WarnUnknownKeys(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("'Bogus'", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("'Typo'", LogLevel::Warning));
  EXPECT_FALSE(log.Contains("'Speed'"));
  EXPECT_EQ(rc.WarnUnknownKeys(), 0u);  // once each
  rc.GetInt("Bogus", 0);                 // a late binder: no longer unknown
  // Having been warned about does not take a key off this list; only asking for it does, so "Typo"
  // remains.
  EXPECT_EQ(rc.UnknownKeys(), (std::vector<std::string>{"Typo"}));
}

}  // namespace
