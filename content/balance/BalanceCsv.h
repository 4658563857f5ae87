#pragma once
// The balance report's CSV: one row per level the bot played, one file per run (run-001.csv),
// with the columns of kBalanceCsvHeader. A report reads the files back to summarise them, and a
// merge reads every CSV of several folders (one per machine or job), so files made anywhere join
// into one report as long as their columns are the same.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content::balance {

inline constexpr const char* kBalanceCsvHeader =
    "run,seed,level,try,completed,money_earned,upgrades_bought,frames,seconds";

struct BalanceRow {
  int run = 0;             // 1 is the first run of the report
  std::uint64_t seed = 0;  // the run's random seed: the same seed plays the same run again
  int level = 0;           // place in levels.json, 1 is the first
  int attempt = 0;         // the how-manieth play of this level in this run (1 is the first)
  bool completed = false;  // false: the runner died
  double moneyEarned = 0.0;
  int upgradesBought = 0;  // since the level before ended
  long long frames = 0;    // from the tap that started the level to its finish screen, at 60 a second
};

// "run-007": the name of a run's CSV (with ".csv") and of its data folder.
std::string RunName(int run);
// Writes the rows (header first) through a temporary file renamed into place, so a reader never
// sees half a file. Returns "" or why it failed.
std::string WriteBalanceCsv(const std::filesystem::path& file, const std::vector<BalanceRow>& rows);
// Reads one file's rows after `rows`. Returns "" or one line naming the file and the fault (other
// columns than ours, a row of the wrong length, a value that is not a number).
std::string ReadBalanceCsv(const std::filesystem::path& file, std::vector<BalanceRow>& rows);
// Every *.csv directly in each folder, in name order. Returns "" or one line: a folder that is not
// there or holds no CSV, a file ReadBalanceCsv refuses, or one run found in two files.
std::string ReadBalanceFolders(const std::vector<std::filesystem::path>& folders, std::vector<BalanceRow>& rows);

}  // namespace content::balance
