// Which runs a report plays: the slices of --shard hold every run exactly once, a run's seed does
// not depend on the slicing, and a run stops once every level has been won or had its tries.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/balance/BalancePlan.h"
#include "content/balance/BalanceRun.h"

namespace {

using content::balance::Shard;
using content::bot::LevelResult;

TEST(BalancePlan, TheSlicesHoldEveryRunExactlyOnce) {
  const std::pair<int, int> cases[] = {{1, 1}, {5, 1}, {5, 2}, {5, 5}, {7, 3}, {100, 8}, {10, 10}, {3, 7}};
  for (const auto& [runs, slices] : cases) {
    SCOPED_TRACE(std::to_string(runs) + " runs in " + std::to_string(slices) + " slices");
    std::multiset<int> seen;
    std::size_t smallest = static_cast<std::size_t>(runs), largest = 0;
    for (int k = 1; k <= slices; ++k) {
      const std::vector<int> slice = content::balance::ShardRuns(runs, Shard{k, slices});
      seen.insert(slice.begin(), slice.end());
      for (std::size_t i = 1; i < slice.size(); ++i) EXPECT_EQ(slice[i], slice[i - 1] + 1);
      smallest = std::min(smallest, slice.size());
      largest = std::max(largest, slice.size());
    }
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(runs));
    for (int run = 1; run <= runs; ++run) EXPECT_EQ(seen.count(run), 1u) << "run " << run;
    EXPECT_LE(largest - smallest, 1u);  // as even as can be
  }
  EXPECT_EQ(content::balance::RunSeed(1, 1), 1u);
  EXPECT_EQ(content::balance::RunSeed(40, 3), 42u);
}

TEST(BalancePlan, AShardIsKOfNSlices) {
  const std::pair<const char*, Shard> good[] = {{"1/1", {1, 1}}, {"3/8", {3, 8}}, {"8/8", {8, 8}}, {"010/12", {10, 12}}};
  for (const auto& [text, expected] : good) {
    Shard shard;
    EXPECT_EQ(content::balance::ParseShard(text, shard), "") << text;
    EXPECT_EQ(shard.index, expected.index);
    EXPECT_EQ(shard.count, expected.count);
  }
  for (const char* bad : {"", "3", "0/4", "5/4", "1/0", "-1/4", "1/4/2", "a/b", "1 /4", "1/100001"}) {
    Shard shard;
    EXPECT_EQ(content::balance::ParseShard(bad, shard),
              std::string("expected K/N, a slice K of N slices (1 <= K <= N <= 100000), got '") + bad + "'");
  }
}

LevelResult Played(int levelNumber, bool completed) {
  LevelResult r;
  r.levelNumber = levelNumber;
  r.completed = completed;
  r.moneyEarned = 10.f * static_cast<float>(levelNumber);
  r.frames = 2000;
  return r;
}

TEST(BalancePlan, ARunEndsOnceEveryLevelIsWonOrHadItsTriesAndItsRowsCountTheTries) {
  struct Case {
    const char* name;
    int levels, skip;
    std::vector<std::pair<int, bool>> played;  // level number as the screen names it, completed
    bool done;
  };
  const Case cases[] = {
      {"nothing played yet", 3, 0, {}, false},
      {"all won in the first round", 3, 0, {{1, true}, {2, true}, {3, true}}, true},
      {"a death waits for the list to come round", 3, 0, {{1, true}, {2, false}, {3, true}}, false},
      {"won on its second try", 3, 0, {{1, true}, {2, false}, {3, true}, {4, true}, {5, true}}, true},
      {"three deaths are its tries", 2, 0, {{1, true}, {2, false}, {3, true}, {4, false}, {5, true}, {6, false}}, true},
      {"two deaths are not", 2, 0, {{1, true}, {2, false}, {3, true}, {4, false}}, false},
      // The list repeats from level 2: level 1 comes once, so one death there is all its tries.
      {"a level the list skips", 3, 1, {{1, false}, {2, true}, {3, true}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LevelResult> played;
    for (const auto& [number, completed] : c.played) played.push_back(Played(number, completed));
    EXPECT_EQ(content::balance::RunHasAllItsTries(played, c.levels, c.skip), c.done);
  }

  // Second round of a two-level list: levels 3 and 4 on screen are the list's 1 and 2, second tries.
  const std::vector<LevelResult> played{Played(1, true), Played(2, false), Played(3, true), Played(4, true)};
  const auto rows = content::balance::RowsOfRun(played, 2, 0, 4, 77);
  ASSERT_EQ(rows.size(), 4u);
  const std::pair<int, int> levelAndTry[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].level, levelAndTry[i].first) << i;
    EXPECT_EQ(rows[i].attempt, levelAndTry[i].second) << i;
    EXPECT_EQ(rows[i].run, 4);
    EXPECT_EQ(rows[i].seed, 77u);
  }
  EXPECT_FALSE(rows[1].completed);
  EXPECT_EQ(rows[3].moneyEarned, 40.0);
}

}  // namespace
