/*
 * Plays one run with the headless bot and turns its results into CSV rows. PlayBalanceRun sets up
 * the process-wide services, hands the bot a stop test, and writes the rows once play ends.
 * RunHasAllItsTries serves both as that stop test and as the check afterwards of whether the
 * budget sufficed. It and RowsOfRun place results through the same ListPlace, so they agree on
 * which plays count as tries of a level.
 */
#include "content/balance/BalanceRun.h"

#include <memory>

#include "content/balance/BalancePlan.h"
#include "content/bot/BotRun.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/remote/RemoteConfig.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/level/LevelManager.h"

namespace content::balance {

namespace {

// Place in the list (0 is the first) of the level the finish screen numbered.
int ListPlace(const bot::LevelResult& result, int levelCount, int skip) {
  // The finish screen counts from 1, hence the minus one. Both callers skip a negative place
  // before using it as an index.
  return game::LevelManager::SelectLevelIndex(result.levelNumber - 1, levelCount, skip);
}

}  // namespace

bool RunHasAllItsTries(const std::vector<bot::LevelResult>& played, int levelCount, int skip) {
  // With no levels there is nothing left to try, and the vectors below need a size that is not
  // negative.
  if (levelCount <= 0) return true;
  // The tallies are rebuilt from the whole history at each call, so no state is kept between
  // calls.
  std::vector<int> tries(static_cast<std::size_t>(levelCount), 0);
  std::vector<bool> won(static_cast<std::size_t>(levelCount), false);
  for (const bot::LevelResult& result : played) {
    const int place = ListPlace(result, levelCount, skip);
    if (place < 0) continue;
    ++tries[static_cast<std::size_t>(place)];
    if (result.completed) won[static_cast<std::size_t>(place)] = true;
  }
  // The list comes back to the places from the skip count on; those before it are played once.
  const int firstRepeated = std::min(std::max(skip, 0), levelCount - 1);
  for (int place = 0; place < levelCount; ++place) {
    // With 3 levels and a skip of 1, place 0 needs one play and places 1 and 2 need three. A skip
    // of 5 is held to 2, so the last level still needs three.
    const int need = place < firstRepeated ? 1 : kTriesPerLevel;
    if (!won[static_cast<std::size_t>(place)] && tries[static_cast<std::size_t>(place)] < need) return false;
  }
  return true;
}

std::vector<BalanceRow> RowsOfRun(const std::vector<bot::LevelResult>& played, int levelCount, int skip, int run,
                                  std::uint64_t seed) {
  std::vector<BalanceRow> rows;
  // A negative count would turn into a huge size when cast, hence the floor of 0.
  std::vector<int> tries(static_cast<std::size_t>(std::max(levelCount, 0)), 0);
  for (const bot::LevelResult& result : played) {
    const int place = ListPlace(result, levelCount, skip);
    if (place < 0) continue;
    BalanceRow row;
    row.run = run;
    row.seed = seed;
    row.level = place + 1;
    // Counts the plays of this place so far, so `played` must be in playing order: a level lost
    // and later won gives attempts 1 and 2.
    row.attempt = ++tries[static_cast<std::size_t>(place)];
    row.completed = result.completed;
    row.moneyEarned = result.moneyEarned;
    row.upgradesBought = result.upgradesBought;
    row.frames = result.frames;
    rows.push_back(row);
  }
  return rows;
}

int PlayBalanceRun(const RunPlan& plan) {
  const std::filesystem::path data = plan.folder / RunName(plan.run);
  std::error_code error;
  std::filesystem::create_directories(data, error);
  // Each run starts from a fresh save, whatever an earlier report left in its folder.
  for (const char* file : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
    std::filesystem::remove(data / file, error);
  engine::SetLogFile(data / "deflect-runner.log",
                     engine::Str("deflect-runner ", DR_VERSION, " balance run ", plan.run, ", seed ", plan.seed));
  // Opened only after the old database and its side files were removed, so that no earlier save is
  // carried in.
  engine::Prefs::Main().Open(data / "prefs.sqlite3");
  engine::AnalyticsSink::Install(std::make_unique<engine::JsonLinesSink>(data / "analytics.jsonl"));
  if (plan.remoteConfig) engine::RemoteConfig::Main().LoadFile(*plan.remoteConfig);
  engine::AudioDevice::Open(engine::AudioMode::Silent);

  // Filled by the `enough` callback during play and read again after it; both stay 0 if the
  // callback is never called.
  int levelCount = 0, skip = 0;
  bot::BotRunOptions run;
  run.seed = plan.seed;
  run.levels = 0;
  run.maxFrames = plan.maxFrames;
  run.enough = [&](const std::vector<bot::LevelResult>& sofar) {
    // Read here, where the level list and the remote values are loaded.
    levelCount = static_cast<int>(game::LevelManager::Instance()->levelDatas.size());
    skip = game::GameConfigs::Instance().LevelSkipCountAtRepeat;
    return RunHasAllItsTries(sofar, levelCount, skip);
  };
  const bot::BotRunResult result = bot::PlayHeadless(run);

  int status = 0;
  // No CSV is written in this case, and the status of 1 tells the parent not to look for one.
  if (!result.built) {
    engine::LogError(engine::Str("balance run ", plan.run, ": the main scene could not be built"));
    status = 1;
  } else {
    const std::vector<BalanceRow> rows = RowsOfRun(result.levels, levelCount, skip, plan.run, plan.seed);
    engine::LogInfo(engine::Str("balance run ", plan.run, ": ", rows.size(), " levels played in ", result.frames, " frames"));
    // The zero test is needed because RunHasAllItsTries answers true for an empty list. Running
    // out of frames is only a warning: the rows are still written and the status stays 0.
    if (levelCount == 0 || !RunHasAllItsTries(result.levels, levelCount, skip))
      engine::LogWarning(engine::Str("balance run ", plan.run, " ran out of its ", plan.maxFrames,
                                     " frames before every level was won or had its ", kTriesPerLevel, " tries"));
    // The parent builds this same path from RunName, so the two must change together.
    if (const std::string fault = WriteBalanceCsv(plan.folder / (RunName(plan.run) + ".csv"), rows); !fault.empty()) {
      engine::LogError("balance run: " + fault);
      status = 1;
    }
  }
  // Reached by failed runs too. The log closes last, so the steps before it can still write to it.
  engine::Prefs::Main().Close();
  engine::AnalyticsSink::Install(nullptr);
  engine::AudioDevice::Close();
  engine::CloseLogFile();
  return status;
}

}  // namespace content::balance
