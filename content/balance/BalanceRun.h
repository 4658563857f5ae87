#pragma once
// One run of a balance report, played in this process: the bot plays the level loop on a fresh
// save in <folder>/run-NNN/ (its save, log and analytics lines stay there) until every level of
// levels.json has been won once or played kTriesPerLevel times (a death moves on, so a level's next
// try comes when the list comes round again; a level the list does not come back to has one try),
// or the frame budget runs out. Its rows go to <folder>/run-NNN.csv.
//
// Meant for a process of its own (the report starts one per run): it installs the headless
// platform, the main preferences store and the analytics sink for the run's length.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "content/balance/BalanceCsv.h"
#include "content/bot/BotPlayer.h"

namespace content::balance {

struct RunPlan {
  std::filesystem::path folder;  // the report's folder
  int run = 1;
  std::uint64_t seed = 1;
  long long maxFrames = 0;
  std::optional<std::filesystem::path> remoteConfig;  // tuning values the sweep tries
};

// True once every one of `levelCount` levels (the list repeating from `skipCountAtRepeat`) has been
// won or has had its tries.
bool RunHasAllItsTries(const std::vector<bot::LevelResult>& played, int levelCount, int skipCountAtRepeat);
// The bot's results as rows: each play's place in the list and its try.
std::vector<BalanceRow> RowsOfRun(const std::vector<bot::LevelResult>& played, int levelCount, int skipCountAtRepeat,
                                  int run, std::uint64_t seed);

// Plays the run and writes its CSV. Returns 0, or 1 after logging why (the scene could not be
// built, the CSV could not be written).
int PlayBalanceRun(const RunPlan& plan);

}  // namespace content::balance
