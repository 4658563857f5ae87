/*
 * Folds the rows of all runs into figures per level and prints them as a table. Summarise first
 * fixes the set of runs and the number of levels, then adds each row to its level, and last works
 * out which runs left a level unwon. PrintBalanceTable reads nothing but that summary.
 */
#include "content/balance/BalanceSummary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "content/balance/BalancePlan.h"

namespace content::balance {

namespace {

// Adds one value to a spread whose mean so far covers `count` values.
void Add(Spread& spread, double value, int count) {
  // The first value sets both ends; the zeros of a new Spread would otherwise hold `low` at 0 for
  // positive values.
  if (count == 0) spread.low = spread.high = value;
  spread.low = std::min(spread.low, value);
  spread.high = std::max(spread.high, value);
  // Running mean, with no sum kept: 10, 20 and 60 give 10, then 10 + 10/2 = 15, then 15 + 45/3 =
  // 30.
  spread.mean += (value - spread.mean) / (count + 1);
}

// Cuts the text at 255 characters. The values go straight to snprintf, so they must match the
// format and a string has to be passed as c_str().
std::string Line(const char* format, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

}  // namespace

BalanceSummary Summarise(const std::vector<BalanceRow>& rows, int levelCount, const std::vector<int>& runsPlayed) {
  BalanceSummary summary;
  // The set drops duplicates and keeps the runs in rising order.
  std::set<int> runs(runsPlayed.begin(), runsPlayed.end());
  int lastLevel = std::max(levelCount, 0);
  for (const BalanceRow& row : rows) {
    runs.insert(row.run);
    lastLevel = std::max(lastLevel, row.level);
  }
  summary.runs.assign(runs.begin(), runs.end());
  summary.plays = static_cast<int>(rows.size());
  summary.levels.resize(static_cast<std::size_t>(lastLevel));
  std::map<std::pair<int, int>, bool> wonInTries;  // (level, run) -> won within the tries
  for (std::size_t i = 0; i < summary.levels.size(); ++i) summary.levels[i].level = static_cast<int>(i) + 1;
  for (const BalanceRow& row : rows) {
    // Relies on row levels starting at 1; the resize above made room for the highest one.
    LevelSummary& level = summary.levels[static_cast<std::size_t>(row.level - 1)];
    // The three Add calls need the number of plays before this row, so `plays` goes up only after
    // them.
    Add(level.money, row.moneyEarned, level.plays);
    Add(level.upgrades, row.upgradesBought, level.plays);
    // Frames count 60 to the second: 5400 frames are 90 seconds.
    Add(level.seconds, static_cast<double>(row.frames) / 60.0, level.plays);
    ++level.plays;
    ++(row.completed ? level.wins : level.deaths);
    bool& won = wonInTries[{row.level, row.run}];
    // A win on a fourth try adds to `wins` but does not count here.
    won = won || (row.completed && row.attempt <= kTriesPerLevel);
  }
  // Looking up a pair that had no row creates it as false, so a run that never reached the level
  // is listed as unwon.
  for (LevelSummary& level : summary.levels)
    for (const int run : summary.runs)
      if (!wonInTries[{level.level, run}]) level.unwonRuns.push_back(run);
  return summary;
}

void PrintBalanceTable(const BalanceSummary& summary, std::ostream& out) {
  out << "balance report: " << summary.runs.size() << (summary.runs.size() == 1 ? " run, " : " runs, ")
      << summary.plays << " levels played\n";
  out << "level  plays  won  deaths  money earned (low..high)  upgrades  seconds\n";
  for (const LevelSummary& l : summary.levels) {
    if (l.plays == 0) {
      out << Line("%5d  %5d  %3d  %6d  %12s %-12s  %8s  %7s\n", l.level, 0, 0, 0, "-", "", "-", "-");
      continue;
    }
    // Built as one string first, so that the column pads the whole range.
    const std::string range = Line("(%.0f..%.0f)", l.money.low, l.money.high);
    out << Line("%5d  %5d  %3d  %6d  %12.1f %-12s  %8.1f  %7.1f\n", l.level, l.plays, l.wins, l.deaths, l.money.mean,
                range.c_str(), l.upgrades.mean, l.seconds.mean);
  }
  std::string unwon;
  for (const LevelSummary& l : summary.levels) {
    if (l.unwonRuns.empty()) continue;
    // The text grows into the form " level 3 (runs 1, 4), level 7 (run 2)".
    unwon += unwon.empty() ? " level " : ", level ";
    unwon += std::to_string(l.level) + (l.unwonRuns.size() == 1 ? " (run" : " (runs");
    for (std::size_t i = 0; i < l.unwonRuns.size(); ++i) unwon += (i ? ", " : " ") + std::to_string(l.unwonRuns[i]);
    unwon += ")";
  }
  // Tested first, because an empty summary has no unwon levels either and would read as a full
  // success.
  if (summary.levels.empty())
    out << "no level was played\n";
  else if (unwon.empty())
    out << "every level was won within " << kTriesPerLevel << " tries in every run\n";
  else
    out << "not won within " << kTriesPerLevel << " tries:" << unwon << "\n";
}

}  // namespace content::balance
