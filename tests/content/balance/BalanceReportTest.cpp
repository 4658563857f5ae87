// The report's figures and its command line: per level the plays, deaths and means over every run,
// the levels not won within their tries named; and each bad input refused with one line, status 2.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/balance/BalanceChart.h"
#include "content/balance/BalanceReport.h"
#include "content/balance/BalanceSummary.h"
#include "tests/support/SceneFixture.h"

namespace {

using content::balance::BalanceRow;

// The default of 1800 frames is 30 seconds at 60 frames a second. Upgrades simply follow the
// attempt number, and no check on the summary here depends on them.
BalanceRow PlayRow(int run, int level, int attempt, bool completed, double money, long long frames = 1800) {
  BalanceRow row;
  row.run = run;
  row.seed = static_cast<std::uint64_t>(run);
  row.level = level;
  row.attempt = attempt;
  row.completed = completed;
  row.moneyEarned = money;
  row.upgradesBought = attempt;
  row.frames = frames;
  return row;
}

TEST(BalanceSummary, FiguresPerLevelOverEveryRunAndTheLevelsNotWonWithinTheirTries) {
  const std::vector<BalanceRow> rows{
      // Run 1 wins level 2 on its third try; run 2 never does within three; run 3 never gets there.
      PlayRow(1, 1, 1, true, 60), PlayRow(1, 2, 1, false, 10), PlayRow(1, 1, 2, true, 80), PlayRow(1, 2, 2, false, 20),
      PlayRow(1, 1, 3, true, 100), PlayRow(1, 2, 3, true, 150, 3600),
      PlayRow(2, 1, 1, true, 70), PlayRow(2, 2, 1, false, 0), PlayRow(2, 2, 2, false, 0), PlayRow(2, 2, 3, false, 0),
      PlayRow(2, 2, 4, true, 90),
      PlayRow(3, 1, 1, false, 30),
  };
  // With only the rows given, the runs and levels are those found in them. Twelve rows split into
  // five plays of level 1 and seven of level 2.
  const auto summary = content::balance::Summarise(rows);
  EXPECT_EQ(summary.runs, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(summary.plays, 12);
  ASSERT_EQ(summary.levels.size(), 2u);
  const auto& first = summary.levels[0];
  EXPECT_EQ(first.plays, 5);
  EXPECT_EQ(first.wins, 4);
  EXPECT_EQ(first.deaths, 1);
  // (60 + 80 + 100 + 70 + 30) / 5 = 68. The death's 30 counts too, and it is also the low figure.
  EXPECT_DOUBLE_EQ(first.money.mean, 68.0);
  EXPECT_EQ(first.money.low, 30.0);
  EXPECT_EQ(first.money.high, 100.0);
  // Run 3 died on its single try of level 1. Having tries left does not help: a level counts as
  // won only if a win is among the first three.
  EXPECT_EQ(first.unwonRuns, (std::vector<int>{3}));
  const auto& second = summary.levels[1];
  EXPECT_EQ(second.plays, 7);
  EXPECT_EQ(second.deaths, 5);
  // The one play of 3600 frames lasts 60 seconds; the others use the default 30.
  EXPECT_DOUBLE_EQ(second.seconds.high, 60.0);
  // Run 2 does win level 2, but on its fourth try, which is past the limit. Run 3 is listed
  // although it has no row for this level, because it is one of the runs in the summary.
  EXPECT_EQ(second.unwonRuns, (std::vector<int>{2, 3}));

  std::ostringstream table;
  content::balance::PrintBalanceTable(summary, table);
  EXPECT_NE(table.str().find("balance report: 3 runs, 12 levels played\n"), std::string::npos) << table.str();
  // One run reads "run 3" and several read "runs 2, 3", so the wording follows the count.
  EXPECT_NE(table.str().find("\nnot won within 3 tries: level 1 (run 3), level 2 (runs 2, 3)\n"), std::string::npos)
      << table.str();

  // The list has a third level no run came to, and run 4 ran out of frames before its first finish.
  const auto listed = content::balance::Summarise(rows, 3, {1, 4});
  // The runs passed in are joined with those found in the rows: run 1 is in both and appears once,
  // while run 4 is known only from the argument.
  EXPECT_EQ(listed.runs, (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(listed.levels.size(), 3u);
  // Run 4 has no rows, so it joins the unwon runs of each level. Without the explicit run list it
  // would vanish from the report.
  EXPECT_EQ(listed.levels[0].unwonRuns, (std::vector<int>{3, 4}));
  // The level count of 3 makes room for a level without plays. It has no rows to build figures
  // from, yet all four runs are named as not having won it.
  EXPECT_EQ(listed.levels[2].plays, 0);
  EXPECT_EQ(listed.levels[2].unwonRuns, (std::vector<int>{1, 2, 3, 4}));
  std::ostringstream nothing;
  // No rows and no levels, but one run: the heading still counts the run, and a plain sentence
  // takes the place of the figures.
  content::balance::PrintBalanceTable(content::balance::Summarise({}, 0, {1}), nothing);
  EXPECT_NE(nothing.str().find("balance report: 1 run, 0 levels played\n"), std::string::npos) << nothing.str();
  EXPECT_NE(nothing.str().find("no level was played\n"), std::string::npos) << nothing.str();

  std::ostringstream allWon;
  // The closing line has a second form for when no level has an unwon run.
  content::balance::PrintBalanceTable(content::balance::Summarise({PlayRow(1, 1, 1, true, 5)}), allWon);
  EXPECT_NE(allWon.str().find("every level was won within 3 tries in every run\n"), std::string::npos);
}

TEST(BalanceChart, AxesEndOnRoundNumbersAboveTheHighestBar) {
  // Each pair is the highest bar and the expected axis top. A value that is already round stays as
  // it is, so 10 gives 10, while 205 goes up to 250 and 6045 to 8000. A highest bar of 0 gives 1,
  // so the axis still has a height to scale by.
  const std::pair<double, double> cases[] = {{0.0, 1.0}, {1.0, 1.0}, {1.1, 1.2}, {7.0, 8.0}, {9.5, 10.0},
                                             {10.0, 10.0}, {205.0, 250.0}, {6045.0, 8000.0}, {0.03, 0.03}};
  // The tolerance is relative to the top, so 0.03 and 8000 are held to the same precision.
  for (const auto& [highest, top] : cases) EXPECT_NEAR(content::balance::AxisTop(highest), top, top * 1e-9) << highest;
  const auto image = content::balance::DrawBalanceChart(content::balance::Summarise({PlayRow(1, 1, 1, true, 5)}));
  EXPECT_FALSE(image.Empty());
}

// The status to exit with and the text for the error stream. Command uses -1 for a case in which
// no exit status came back.
struct Outcome {
  int status = 0;
  std::string errors;
};

// The command line as the executable takes it, up to the point where runs would be played.
Outcome Command(const std::vector<std::string>& args) {
  content::balance::BalanceSettings settings;
  // The flags are bound to settings, so parsing fills it in. It must therefore stay in scope, and
  // be read only after parsing has succeeded.
  const auto parsed = engine::ParseOptions(args, content::balance::BalanceFlags(settings, "scene"));
  if (!parsed.ok()) return {2, parsed.error};
  // Checks rules that involve several options, such as --runs without --balance-report, which the
  // parsing of single flags cannot see.
  if (const auto problem = content::balance::BalanceProblem(settings)) return {2, *problem};
  std::ostringstream out, errors;
  const auto status = content::balance::RunBalanceCommand(settings, parsed.options, args, out, errors);
  // An empty status means the report command had nothing to do and the caller should carry on; -1
  // keeps that apart from the real statuses.
  return {status.value_or(-1), errors.str()};
}

TEST(BalanceReport, EachBadInputGetsOneClearLineAndStatusTwo) {
  testing_support::TempDir temp;
  const std::string dir = temp.path().string();
  // An existing folder without a CSV and one whose CSV has too few columns: both pass the check
  // that the folder is there and fail later, when the merge reads them.
  std::filesystem::create_directories(temp.path() / "empty");
  std::filesystem::create_directories(temp.path() / "other");
  std::ofstream(temp.path() / "other" / "run-001.csv") << "run,level\n1,1\n";
  // Messages that end in a newline come from RunBalanceCommand, which prints them itself. Those
  // without one are returned by the parsing or the settings check. Moving a check from one stage
  // to another therefore changes the expected text. Shard 3/2 fails on its own because K is above
  // N; 5/8 is well formed and is refused only against the 4 runs.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--balance-report", dir + "/missing"}, "--balance-report: no folder '" + dir + "/missing' (make it first)\n"},
      {{"--balance-report"}, "--balance-report: missing value DIR"},
      {{"--balance-report", dir, "--runs", "0"}, "--runs: expected a number of runs from 1 to 100000, got '0'"},
      {{"--balance-report", dir, "--runs", "five"}, "--runs: expected a number of runs from 1 to 100000, got 'five'"},
      {{"--balance-report", dir, "--shard", "3/2"},
       "--shard: expected K/N, a slice K of N slices (1 <= K <= N <= 100000), got '3/2'"},
      {{"--balance-report", dir, "--runs", "4", "--shard", "5/8"},
       "--shard 5/8: 8 slices of 4 runs would leave slices empty; give at most 4 slices"},
      {{"--runs", "3"}, "--runs, --shard and --merge go with --balance-report DIR"},
      {{"--balance-report", dir, "--merge", dir + "/empty", "--runs", "3"},
       "--merge reports runs played before: leave out --runs and --shard"},
      {{"--balance-report", dir, "--merge", dir + "/empty"}, "--merge: no balance CSV in '" + dir + "/empty'\n"},
      {{"--balance-report", dir, "--merge", dir + "/other"},
       "--merge: '" + dir + "/other/run-001.csv' has the columns 'run,level', not the report's '" +
           content::balance::kBalanceCsvHeader + "'\n"},
  };
  for (const auto& [args, line] : cases) {
    // The arguments are joined only to label a failure, as the cases have no names.
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    const Outcome outcome = Command(args);
    EXPECT_EQ(outcome.status, 2) << joined;
    EXPECT_EQ(outcome.errors, line) << joined;
  }
  EXPECT_EQ(Command({"--headless"}).status, -1);  // no report asked for: the game runs
}

}  // namespace
