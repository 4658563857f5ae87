/*
 * Feeds argument lists to the command line parser and checks the options or the one-line error
 * that comes back. Flags added by a game hand their values to an apply callback, which returns an
 * empty string to accept a value or the error text to refuse it. Those tests therefore look at
 * what the callbacks stored as well as at the result.
 */
#include "engine/app/Options.h"

#include <gtest/gtest.h>

using engine::ParseOptions;

TEST(Options, GoodCommandLines) {
  // Values are given both as a separate argument and joined with '=', and both forms must work in
  // one command line.
  auto r = ParseOptions({"--headless", "--frames", "600", "--seed=7", "--window", "720x1280", "--log-level", "debug"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.mode, engine::RunMode::Headless);
  EXPECT_EQ(r.options.frames, 600);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.width, 720);
  EXPECT_EQ(r.options.height, 1280);
  EXPECT_EQ(r.options.logLevel, engine::LogLevel::Debug);
  EXPECT_EQ(ParseOptions({}).options.mode, engine::RunMode::Window);
  // One side may be 7680 in either orientation, but the table in the next test refuses 7681 and
  // also 7680x7680, so the limit is not on each side alone.
  for (const char* size : {"4320x7680", "7680x4320", "16x16"}) EXPECT_TRUE(ParseOptions({"--window", size}).ok()) << size;
}

TEST(Options, EveryBadFlagOrValueIsNamed) {
  // `named` is the text the error must contain. In the --data-dir row the next argument is itself
  // a flag, so it is not taken as the value and the error is about --data-dir.
  const struct {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--frames", "x"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames"}, "--frames"},
      {{"--seed", "1.5"}, "--seed"},
      {{"--window", "big"}, "--window"},
      {{"--window", "5x5"}, "--window"},
      {{"--window", "16384x16384"}, "--window"},  // gigabytes of frame buffers
      {{"--window", "7681x100"}, "--window"},
      {{"--window", "7680x7680"}, "--window"},
      {{"--log-level", "loud"}, "--log-level"},
      {{"--screenshot-frame", "0"}, "--screenshot-frame"},
      {{"--headless=1"}, "--headless"},
      {{"--data-dir", "--headless"}, "--data-dir"},
      {{"stray"}, "stray"},
  };
  for (const auto& c : cases) {
    const auto r = ParseOptions(c.args);
    EXPECT_FALSE(r.ok()) << c.named;
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
  }
}

// Every number is decimal digits and nothing else, within its range: no sign, space or base prefix,
// no silent wrap-around past 2^63.
TEST(Options, NumbersAreDigitsOnlyAndInRange) {
  // Each reader returns its option as long long, so one loop can check flags whose fields differ
  // in type.
  const struct {
    const char* flag;
    long long (*read)(const engine::AppOptions&);
  } flags[] = {
      {"--frames", [](const engine::AppOptions& o) { return o.frames; }},
      {"--seed", [](const engine::AppOptions& o) { return static_cast<long long>(o.seed); }},
      {"--screenshot-frame", [](const engine::AppOptions& o) { return o.screenshotFrame; }},
  };
  for (const auto& f : flags) {
    // 9223372036854775808 is 2^63, one more than a signed 64-bit number holds, and the twenty
    // nines overflow an unsigned one too. The empty string counts as a value that was given, so
    // its error ends in got '' like the others.
    for (const char* value : {" 5", "5 ", "+5", "-5", "0x10", "1e3", "", "9223372036854775808",
                              "99999999999999999999"}) {
      const auto r = ParseOptions({f.flag, value});
      EXPECT_FALSE(r.ok()) << f.flag << " '" << value << "'";
      EXPECT_NE(r.error.find(f.flag), std::string::npos) << r.error;
      EXPECT_NE(r.error.find(std::string("got '") + value + "'"), std::string::npos) << r.error;
    }
    // Leading zeros are still decimal: "010" is ten, never eight.
    const auto r = ParseOptions({f.flag, "010"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(f.read(r.options), 10) << f.flag;
  }
  EXPECT_EQ(ParseOptions({"--seed", "9223372036854775807"}).options.seed, 9223372036854775807u);
  // The upper limit is inclusive: 1000000000000 passes and one more is refused.
  EXPECT_EQ(ParseOptions({"--frames", "1000000000000"}).options.frames, engine::kMaxFrameNumber);
  EXPECT_FALSE(ParseOptions({"--frames", "1000000000001"}).ok());
  // A repeated flag is no error and the last value wins, here 7 over 5, even when the two are
  // written in different forms.
  EXPECT_EQ(ParseOptions({"--frames", "5", "--frames=7"}).options.frames, 7);
  EXPECT_FALSE(ParseOptions({"--window", "+540x960"}).ok());
  EXPECT_FALSE(ParseOptions({"--window", "540x 960"}).ok());

  // Starts outside the range 1 to 99, so the 42 below can only have come from the call.
  long long out = -1;
  EXPECT_EQ(engine::ParseWholeNumber("42", 1, 99, "a frame number", out), "");
  EXPECT_EQ(out, 42);
  EXPECT_EQ(engine::ParseWholeNumber("0x10", 1, 99, "a frame number", out),
            "expected a frame number from 1 to 99, got '0x10'");
}

TEST(Options, ConflictingRunModesAreAnErrorNamingBoth) {
  const auto r = ParseOptions({"--headless", "--frames", "3", "--offscreen"});
  EXPECT_EQ(r.error, "--headless and --offscreen cannot be used together");
  // Repeating the same mode is no conflict, only two different ones are.
  EXPECT_TRUE(ParseOptions({"--headless", "--headless"}).ok());

  engine::ExtraFlag a{"--demo", "", false, "", "scene", [](const std::string&) { return std::string(); }};
  engine::ExtraFlag b{"--demo-road", "", false, "", "scene", [](const std::string&) { return std::string(); }};
  // The error puts --demo first although --demo-road came first on the command line, so the names
  // do not follow the order typed. One name is also the start of the other, so flags have to be
  // matched whole.
  const auto game = ParseOptions({"--demo-road", "--headless", "--demo"}, {a, b});
  EXPECT_EQ(game.error, "--demo and --demo-road cannot be used together");
  EXPECT_TRUE(ParseOptions({"--demo", "--headless"}, {a, b}).ok());
}

TEST(Options, GameFlagsWithRequiredAndOptionalValues) {
  // Not empty at first, so the "" expected below proves that apply ran with an empty value.
  std::string dir = "unset";
  int demo = 0;
  auto flag = [](std::string name, std::string valueName, bool optional, auto apply) {
    engine::ExtraFlag f;
    f.name = std::move(name);
    f.valueName = std::move(valueName);
    f.valueOptional = optional;
    f.apply = apply;
    return f;
  };
  const auto validate = flag("--validate-levels", "DIR", true, [&](const std::string& v) {
    dir = v;
    return std::string();
  });
  const auto demoFlag = flag("--demo", "", false, [&](const std::string&) {
    ++demo;
    return std::string();
  });
  const auto tap = flag("--tap", "FRAME", false, [](const std::string& v) {
    return v == "9" ? std::string() : "expected 9, got '" + v + "'";
  });
  const std::vector<engine::ExtraFlag> extra{validate, demoFlag, tap};

  EXPECT_TRUE(ParseOptions({"--validate-levels"}, extra).ok());
  EXPECT_EQ(dir, "");
  EXPECT_TRUE(ParseOptions({"--validate-levels", "levels", "--demo"}, extra).ok());
  EXPECT_EQ(dir, "levels");
  EXPECT_EQ(demo, 1);
  // An optional value is taken only if the next argument is not a flag. Here --demo follows, so
  // dir goes from "levels" back to "" and --demo still runs, raising its count from 1 to 2.
  EXPECT_TRUE(ParseOptions({"--validate-levels", "--demo"}, extra).ok());
  EXPECT_EQ(dir, "");
  EXPECT_EQ(demo, 2);
  const auto bad = ParseOptions({"--tap", "3"}, extra);
  // The callback returns only "expected 9, got '3'", and the parser puts the flag's name in front.
  EXPECT_EQ(bad.error, "--tap: expected 9, got '3'");
  EXPECT_FALSE(ParseOptions({"--demo=yes"}, extra).ok());
  EXPECT_NE(engine::UsageText("deflect-runner", extra).find("--validate-levels [DIR]"), std::string::npos);
}

TEST(Options, AFlagWithTwoValuesTakesBothInOrder) {
  std::vector<std::string> seen;
  engine::ExtraFlag preview;
  preview.name = "--preview-level";
  preview.valueName = "FILE OUT";
  // apply runs once for each value, not once with both, so a callback has to tell them apart by
  // their order.
  preview.valueCount = 2;
  preview.apply = [&](const std::string& v) {
    seen.push_back(v);
    return std::string();
  };
  EXPECT_TRUE(ParseOptions({"--preview-level", "a.json", "a.png", "--headless"}, {preview}).ok());
  EXPECT_EQ(seen, (std::vector<std::string>{"a.json", "a.png"}));
  // valueName is one string for both values, so the error shows "FILE OUT" whole even though the
  // first value was given.
  EXPECT_EQ(ParseOptions({"--preview-level", "a.json"}, {preview}).error, "--preview-level: missing value FILE OUT");
  EXPECT_EQ(ParseOptions({"--preview-level", "a.json", "--headless"}, {preview}).error,
            "--preview-level: missing value FILE OUT");
}

TEST(Options, AFlagOfManyValuesTakesAllUpToTheNextFlagAndAHiddenOneStaysOutOfTheHelp) {
  std::vector<std::string> seen;
  engine::ExtraFlag merge;
  merge.name = "--merge";
  merge.valueName = "DIR...";
  // apply gets a, b and c one at a time. The list ends at --headless, which is then read as a flag
  // of its own and sets the mode.
  merge.manyValues = true;
  merge.apply = [&](const std::string& v) {
    seen.push_back(v);
    return std::string();
  };
  engine::ExtraFlag child;
  child.name = "--child-run";
  child.valueName = "I";
  // Hiding only affects the help text: --child-run 2 is still accepted on the command line below.
  child.hidden = true;
  child.apply = [](const std::string&) { return std::string(); };
  const auto r = ParseOptions({"--merge", "a", "b", "c", "--headless", "--child-run", "2"}, {merge, child});
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.mode, engine::RunMode::Headless);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
  // At least one value is needed, so an empty list is an error.
  EXPECT_EQ(ParseOptions({"--merge"}, {merge}).error, "--merge: missing value DIR...");
  const std::string help = engine::UsageText("deflect-runner", {merge, child});
  EXPECT_NE(help.find("--merge DIR..."), std::string::npos);
  EXPECT_EQ(help.find("--child-run"), std::string::npos);
}
