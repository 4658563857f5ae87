#pragma once
// The balance report's figures per level, summed over every run's rows, and the table printed
// from them.
#include <iosfwd>
#include <vector>

#include "content/balance/BalanceCsv.h"

namespace content::balance {

struct Spread {
  double mean = 0.0, low = 0.0, high = 0.0;
};

struct LevelSummary {
  int level = 0;  // place in levels.json, 1 is the first
  int plays = 0;
  int wins = 0;
  int deaths = 0;
  Spread money;     // money earned per play
  Spread upgrades;  // upgrades bought per play
  Spread seconds;   // time per play, from the start tap to the finish screen
  // Runs in which none of the level's first kTriesPerLevel plays was won (a run that never came to
  // the level counts too).
  std::vector<int> unwonRuns;
};

struct BalanceSummary {
  std::vector<int> runs;              // every run that has rows, in order
  std::vector<LevelSummary> levels;   // 1 to the last level any run played, in order
  int plays = 0;
};

// `levelCount` levels at least (those of levels.json: a level no run came to counts as not won) and
// the runs in `runs` besides those with rows (a run that played no level within its frames).
BalanceSummary Summarise(const std::vector<BalanceRow>& rows, int levelCount = 0, const std::vector<int>& runs = {});
// The table, one line per level, and then the levels the bot did not win within its tries (or a
// line saying it won them all).
void PrintBalanceTable(const BalanceSummary& summary, std::ostream& out);

}  // namespace content::balance
