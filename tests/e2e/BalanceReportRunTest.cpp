// The balance report end to end through the game binary: it plays its runs in child processes and
// writes a CSV per run and the chart; a slice of the runs writes the same rows as the whole report
// (seeds follow the run, not the slice), and a merge of slices reports them together.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/SceneFixture.h"

namespace {

struct Ran {
  int status = -1;
  std::string out;
};

Ran Game(const std::string& args) {
  Ran ran;
  FILE* pipe = popen((std::string(DR_GAME_BINARY) + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.out.append(buffer, n);
  const int wait = pclose(pipe);
  ran.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  return ran;
}

std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BalanceReportRun, RunsInChildProcessesWriteCsvsAndAChartAndSlicesMergeIntoTheSameReport) {
  testing_support::TempDir temp;
  const auto whole = temp.path() / "whole", slice = temp.path() / "slice2", copy = temp.path() / "slice1",
             merged = temp.path() / "merged";
  for (const auto& dir : {whole, slice, copy, merged}) std::filesystem::create_directories(dir);
  // Level 1 takes about 2,000 frames from its start: one level a run.
  const std::string budget = " --frames 3000 --seed 5";

  const Ran report = Game("--balance-report " + whole.string() + " --runs 2" + budget);
  ASSERT_EQ(report.status, 0) << report.out;
  EXPECT_NE(report.out.find("balance report: 2 runs on "), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("balance report: 2 runs, 2 levels played"), std::string::npos) << report.out;
  const std::string first = Text(whole / "run-001.csv"), second = Text(whole / "run-002.csv");
  EXPECT_EQ(first.rfind("run,seed,level,try,completed,money_earned,upgrades_bought,frames,seconds\n1,5,1,1,", 0), 0u)
      << first;
  EXPECT_EQ(second.rfind("run,seed,level,try,completed,money_earned,upgrades_bought,frames,seconds\n2,6,1,1,", 0), 0u)
      << second;
  EXPECT_TRUE(std::filesystem::exists(whole / "run-001" / "prefs.sqlite3"));  // each run on its own save
  const std::string png = Text(whole / "balance.png");
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(1, 3), "PNG");

  const Ran shard = Game("--balance-report " + slice.string() + " --runs 2 --shard 2/2" + budget);
  ASSERT_EQ(shard.status, 0) << shard.out;
  EXPECT_FALSE(std::filesystem::exists(slice / "run-001.csv"));
  EXPECT_EQ(Text(slice / "run-002.csv"), second);

  std::filesystem::copy_file(whole / "run-001.csv", copy / "run-001.csv");
  const Ran merge = Game("--balance-report " + merged.string() + " --merge " + copy.string() + " " + slice.string());
  ASSERT_EQ(merge.status, 0) << merge.out;
  EXPECT_NE(merge.out.find("balance report: 2 runs, 2 levels played"), std::string::npos) << merge.out;
  EXPECT_TRUE(std::filesystem::exists(merged / "balance.png"));
}

TEST(BalanceReportRun, ARunThatFailsIsNamedAndTheReportSaysSo) {
  testing_support::TempDir temp;
  // A folder where the first run's CSV must go: the run cannot write it.
  std::filesystem::create_directories(temp.path() / "run-001.csv" / "in-the-way");
  const Ran report = Game("--balance-report " + temp.path().string() + " --runs 2 --frames 10");
  EXPECT_EQ(report.status, 1) << report.out;
  EXPECT_NE(report.out.find("run 1 (seed 1) failed: exit status 1; see " + (temp.path() / "run-001" / "console.txt").string()),
            std::string::npos)
      << report.out;
  EXPECT_NE(report.out.find("run 2 (seed 2) done: 0 levels played"), std::string::npos) << report.out;
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "run-001.csv.partial"));
  EXPECT_NE(Text(temp.path() / "run-001" / "console.txt").find("could not be written"), std::string::npos);
}

}  // namespace
