// The balance CSV: rows written come back as they were, and a merge of several folders reads every
// CSV in them or refuses with one line naming the folder or file and the fault.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/balance/BalanceCsv.h"
#include "tests/support/SceneFixture.h"

namespace {

using content::balance::BalanceRow;

// The fields not passed in are derived from run and level, so a test can work out the whole line:
// run 3, level 1 gives seed 103, 1 upgrade and 1801 frames.
BalanceRow Row(int run, int level, int attempt, bool completed, double money = 40.0) {
  BalanceRow row;
  row.run = run;
  row.seed = 100 + static_cast<std::uint64_t>(run);
  row.level = level;
  row.attempt = attempt;
  row.completed = completed;
  row.moneyEarned = money;
  row.upgradesBought = level;
  row.frames = 1800 + level;
  return row;
}

// Creates the parent folders first, because an ofstream does not make them and the cases name
// files such as a/run-001.csv.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(BalanceCsv, RowsComeBackAsWrittenWithTheSecondsBesideTheFrames) {
  testing_support::TempDir temp;
  // The rows cover a win, a death with no money and a second try. The amounts are exact in binary,
  // so the comparison after reading can ask for equality instead of closeness.
  const std::vector<BalanceRow> rows{Row(3, 1, 1, true, 62.5), Row(3, 2, 1, false, 0.0), Row(3, 2, 2, true, 1234.25)};
  const auto file = temp.path() / (content::balance::RunName(3) + ".csv");
  ASSERT_EQ(content::balance::WriteBalanceCsv(file, rows), "");
  EXPECT_EQ(file.filename(), "run-003.csv");
  // The finished file must be the only one: no partial file may stay beside it after a successful
  // write.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "run-003.csv.partial"));
  std::ifstream in(file);
  std::string header, first;
  std::getline(in, header);
  std::getline(in, first);
  EXPECT_EQ(header, content::balance::kBalanceCsvHeader);
  // The columns are run, seed, level, attempt, completed, money, upgrades, frames and seconds. The
  // last is derived from the frames at 60 a second: 1801 / 60 = 30.017, written as 30.02.
  EXPECT_EQ(first, "3,103,1,1,1,62.5,1,1801,30.02");

  std::vector<BalanceRow> back;
  ASSERT_EQ(content::balance::ReadBalanceCsv(file, back), "");
  ASSERT_EQ(back.size(), rows.size());
  // Every stored field is compared. The seconds have no field of their own in BalanceRow, so only
  // the text check above covers them.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(back[i].run, rows[i].run);
    EXPECT_EQ(back[i].seed, rows[i].seed);
    EXPECT_EQ(back[i].level, rows[i].level);
    EXPECT_EQ(back[i].attempt, rows[i].attempt);
    EXPECT_EQ(back[i].completed, rows[i].completed);
    EXPECT_EQ(back[i].moneyEarned, rows[i].moneyEarned);
    EXPECT_EQ(back[i].upgradesBought, rows[i].upgradesBought);
    EXPECT_EQ(back[i].frames, rows[i].frames);
  }
}

TEST(BalanceCsv, AMergeReadsEveryFolderAndRefusesBadInputInOneLine) {
  const std::string header = std::string(content::balance::kBalanceCsvHeader) + "\n";
  // Two rows of run 1, a win and a death. The seconds agree with the frames: 1952 / 60 = 32.53 and
  // 900 / 60 = 15.00.
  const std::string good1 = header + "1,1,1,1,1,70,0,1952,32.53\n1,1,2,1,0,10,3,900,15.00\n";
  // Ends in CR LF where the other text uses a bare LF, so the merge must also accept a carriage
  // return after the last value.
  const std::string good2 = header + "2,2,1,1,1,60,0,1950,32.50\r\n";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path under the temporary folder, text
    std::vector<std::string> folders;                        // the folders merged
    std::string fault;                                       // "" when the merge reads them
    std::size_t rows;
  };
  const std::vector<Case> cases = {
      {"two shards", {{"a/run-001.csv", good1}, {"b/run-002.csv", good2}}, {"a", "b"}, "", 3},
      {"other files are left alone", {{"a/run-001.csv", good1}, {"a/balance.png", "x"}}, {"a"}, "", 2},
      {"a folder that is not there", {{"a/run-001.csv", good1}}, {"a", "c"}, "no folder '<T>/c'", 0},
      {"a folder without a CSV", {{"a/run-001.csv", good1}, {"b/notes.txt", "x"}}, {"a", "b"}, "no balance CSV in '<T>/b'", 0},
      {"other columns",
       {{"a/run-001.csv", good1}, {"b/run-002.csv", "run,seed,level\n2,2,1\n"}},
       {"a", "b"},
       "'<T>/b/run-002.csv' has the columns 'run,seed,level', not the report's '" + header.substr(0, header.size() - 1) + "'",
       0},
      {"a short row", {{"a/run-001.csv", header + "1,1,1,1,1,70\n"}}, {"a"}, "'<T>/a/run-001.csv' line 2: expected 9 values, got 6", 0},
      {"a value that is no number",
       {{"a/run-001.csv", header + "1,1,1,1,1,lots,0,1952,32.53\n"}},
       {"a"},
       "'<T>/a/run-001.csv' line 2: 'lots' in column money_earned is not a number",
       0},
      {"completed is 0 or 1",
       {{"a/run-001.csv", header + "1,1,1,1,2,70,0,1952,32.53\n"}},
       {"a"},
       "'<T>/a/run-001.csv' line 2: '2' in column completed is neither 0 nor 1",
       0},
      {"one run in two folders",
       {{"a/run-001.csv", good1}, {"b/run-001.csv", good1}},
       {"a", "b"},
       "run 1 is in both '<T>/a/run-001.csv' and '<T>/b/run-001.csv'",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so a CSV from an earlier case cannot be picked up by a later
    // merge.
    testing_support::TempDir temp;
    for (const auto& [path, text] : c.files) WriteText(temp.path() / path, text);
    std::vector<std::filesystem::path> folders;
    for (const std::string& f : c.folders) folders.push_back(temp.path() / f);
    std::vector<BalanceRow> rows;
    std::string expected = c.fault;
    // Replaces every <T>, since the fault about a run in two folders names two paths. The search
    // starts from the beginning each time, so it ends only because the real path does not itself
    // contain <T>.
    for (std::size_t at; (at = expected.find("<T>")) != std::string::npos;) expected.replace(at, 3, temp.path().string());
    EXPECT_EQ(content::balance::ReadBalanceFolders(folders, rows), expected);
    // The row count is checked only for merges that should succeed; a refused case says nothing
    // about what is left in rows.
    if (expected.empty()) {
      EXPECT_EQ(rows.size(), c.rows);
    }
  }
}

}  // namespace
