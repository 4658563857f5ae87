/*
 * Turns the report's flags into a settings object and carries out the command they describe.
 * RunBalanceCommand takes one of three paths: merging CSVs already written, playing a single run
 * in this process, or acting as the parent that starts a child process for each run. The parent
 * and its children run the same program and share nothing in memory: a child gets the parent's
 * arguments plus a run number, and hands its result back as an exit status and a CSV in the
 * report's folder. Both the parent and a merge end in Report, which works from rows alone.
 */
#include "content/balance/BalanceReport.h"

#include <algorithm>
#include <ostream>

#include "content/balance/BalanceChart.h"
#include "content/balance/BalanceCsv.h"
#include "content/balance/BalanceRun.h"
#include "content/balance/BalanceSummary.h"
#include "content/balance/ChildProcesses.h"
#include "content/load/ContentPaths.h"
#include "content/load/LevelFile.h"
#include "engine/core/Log.h"

namespace content::balance {

namespace {

// The flag that makes a child process play one run; the parent adds it to its own command line.
constexpr const char* kChildRunFlag = "--balance-run";

// The returned function keeps a reference to `target` and the bare pointer `what`, so both must
// outlive the flag list. A value that is refused leaves `target` as it was.
std::function<std::string(const std::string&)> RunNumberInto(std::optional<int>& target, const char* what) {
  return [&target, what](const std::string& value) {
    long long n = 0;
    std::string error = engine::ParseWholeNumber(value, 1, kMaxRuns, what, n);
    if (error.empty()) target = static_cast<int>(n);
    return error;
  };
}

// The table and the chart of `rows` (and of the runs that played, rows or none), into `folder`.
// Every level of the game's list is reported, so one that no run came to shows as not won.
int Report(const std::vector<BalanceRow>& rows, const std::vector<int>& runs, const std::filesystem::path& folder,
           std::ostream& out, std::ostream& errors) {
  const int levelCount = static_cast<int>(LoadLevelList(ContentDirectory() / "levels").levels.size());
  const BalanceSummary summary = Summarise(rows, levelCount, runs);
  PrintBalanceTable(summary, out);
  const std::filesystem::path chart = folder / "balance.png";
  // The table is already printed by now, so a chart that cannot be written costs the exit status
  // but not the figures.
  if (const std::string fault = WriteBalanceChart(summary, chart); !fault.empty()) {
    errors << "balance report: " << fault << '\n';
    return 1;
  }
  out << "chart: " << chart.string() << '\n';
  return 0;
}

// Returns 1 when any run failed, even though the report is still made from the others. A failed
// run stays in the slice given to Report, so a level it has no winning row for is named as not
// won.
int PlayRuns(const BalanceSettings& settings, const engine::AppOptions& options, const std::vector<std::string>& args,
             std::ostream& out, std::ostream& errors) {
  const std::filesystem::path& folder = *settings.folder;
  const int runs = settings.runs.value_or(kDefaultRuns);
  // Without --shard the default Shard is 1 of 1, which is all the runs.
  const std::vector<int> slice = ShardRuns(runs, settings.shard.value_or(Shard{}));
  std::vector<ChildJob> jobs;
  for (const int run : slice) {
    const std::filesystem::path data = folder / RunName(run);
    std::error_code error;
    std::filesystem::remove_all(data, error);  // the run's own folder: a fresh save, log and console
    // The CSV lies beside the run's folder, out of remove_all's reach; an old one would otherwise
    // outlast a run that fails.
    std::filesystem::remove(folder / (RunName(run) + ".csv"), error);
    std::filesystem::create_directories(data, error);
    // Each call above overwrites `error`, so this tests create_directories alone.
    if (error) {
      errors << "balance report: '" << data.string() << "' cannot be made: " << error.message() << '\n';
      return 1;
    }
    ChildJob job{args, data / "console.txt"};
    // The child also inherits --seed, --runs and --shard. Its run number counts over the whole
    // report, so with --seed 10 run 4 plays seed 13 in whichever slice it falls.
    job.args.insert(job.args.end(), {kChildRunFlag, std::to_string(run)});
    jobs.push_back(std::move(job));
  }
  const int parallel = std::min(UsableCores(), static_cast<int>(jobs.size()));
  out << "balance report: " << slice.size() << (slice.size() == 1 ? " run" : " runs");
  if (settings.shard) out << " (slice " << settings.shard->index << " of " << settings.shard->count << ", " << runs << " runs in all)";
  out << " on " << parallel << (parallel == 1 ? " core" : " cores") << ", into " << folder.string() << std::endl;

  std::vector<BalanceRow> rows;
  int failed = 0;
  // RunChildren calls this on the present thread, one child at a time and in the order they end,
  // so `rows` and `failed` need no lock. Jobs were pushed in slice order, which lets one index
  // serve both lists.
  RunChildren(jobs, parallel, [&](std::size_t index, int status) {
    const int run = slice[index];
    const std::uint64_t seed = RunSeed(options.seed, run);
    const std::size_t before = rows.size();
    // After a nonzero status the CSV is left unread and `fault` stays empty, to be filled with the
    // status below.
    std::string fault = status == 0 ? ReadBalanceCsv(folder / (RunName(run) + ".csv"), rows) : std::string();
    if (status == 0 && fault.empty()) {
      const std::size_t played = rows.size() - before;
      out << "run " << run << " (seed " << seed << ") done: " << played << (played == 1 ? " level" : " levels")
          << " played" << std::endl;
      return;
    }
    ++failed;
    if (fault.empty()) fault = engine::Str("exit status ", status);
    errors << "run " << run << " (seed " << seed << ") failed: " << fault << "; see "
           << jobs[index].console.string() << " and the log beside it\n";
  });
  // Rows were gathered in the order the children ended. This sort may shuffle the rows within a
  // run, which Summarise can bear because each row carries its own attempt number.
  std::sort(rows.begin(), rows.end(), [](const BalanceRow& a, const BalanceRow& b) { return a.run < b.run; });
  const int reported = Report(rows, slice, folder, out, errors);
  return failed > 0 ? 1 : reported;
}

}  // namespace

// The apply functions hold `settings` by reference, so it must outlive the returned list. Each
// returns an empty string for a value it took, or else the reason. The default in the help of
// --runs is typed by hand and has to follow kDefaultRuns.
std::vector<engine::ExtraFlag> BalanceFlags(BalanceSettings& settings, const std::string& conflictGroup) {
  return {
      {.name = "--balance-report",
       .valueName = "DIR",
       .help = "the bot plays every level --runs times on every core (a CSV per run), then prints a table and "
               "writes DIR/balance.png",
       .conflictGroup = conflictGroup,
       .apply =
           [&settings](const std::string& value) {
             if (value.empty()) return std::string("expected a folder");
             settings.folder = value;
             return std::string();
           }},
      {.name = "--runs",
       .valueName = "N",
       .help = "with --balance-report: how many runs (default 5)",
       .conflictGroup = {},
       .apply = RunNumberInto(settings.runs, "a number of runs")},
      {.name = "--shard",
       .valueName = "K/N",
       .help = "with --balance-report: play only the K-th of N slices of the runs",
       .conflictGroup = {},
       .apply =
           [&settings](const std::string& value) {
             // Parsed into a local first, so that a malformed value leaves settings.shard unset.
             Shard shard;
             std::string error = ParseShard(value, shard);
             if (error.empty()) settings.shard = shard;
             return error;
           }},
      {.name = "--merge",
       .valueName = "DIR...",
       .help = "with --balance-report: join the CSVs of these folders into its report",
       .conflictGroup = {},
       .apply =
           [&settings](const std::string& value) {
             if (value.empty()) return std::string("expected a folder");
             settings.merge.emplace_back(value);
             return std::string();
           },
       .manyValues = true},
      {.name = kChildRunFlag,
       .valueName = "N",
       .help = {},
       .conflictGroup = {},
       .apply = RunNumberInto(settings.childRun, "a run number"),
       .hidden = true},
  };
}

std::optional<std::string> BalanceProblem(const BalanceSettings& settings) {
  const bool partOfAReport = settings.runs || settings.shard || !settings.merge.empty() || settings.childRun;
  if (!settings.folder && partOfAReport) return "--runs, --shard and --merge go with --balance-report DIR";
  if (!settings.merge.empty() && (settings.runs || settings.shard))
    return "--merge reports runs played before: leave out --runs and --shard";
  // The default counts here too: --shard 1/8 without --runs is refused, as 8 slices are more than
  // 5 runs.
  const int runs = settings.runs.value_or(kDefaultRuns);
  if (settings.shard && settings.shard->count > runs)
    return engine::Str("--shard ", settings.shard->index, "/", settings.shard->count, ": ", settings.shard->count,
                       " slices of ", runs, " runs would leave slices empty; give at most ", runs, " slices");
  return std::nullopt;
}

std::optional<int> RunBalanceCommand(const BalanceSettings& settings, const engine::AppOptions& options,
                                     const std::vector<std::string>& args, std::ostream& out, std::ostream& errors) {
  if (!settings.folder) return std::nullopt;
  const std::filesystem::path& folder = *settings.folder;
  std::error_code error;
  // The error_code form does not throw; a path that cannot be examined counts as no folder.
  if (!std::filesystem::is_directory(folder, error)) {
    errors << "--balance-report: no folder '" << folder.string() << "' (make it first)\n";
    return 2;
  }
  if (!settings.merge.empty()) {
    std::vector<BalanceRow> rows;
    if (const std::string fault = ReadBalanceFolders(settings.merge, rows); !fault.empty()) {
      errors << "--merge: " << fault << '\n';
      return 2;
    }
    // With no run list the runs are known from the rows alone.
    return Report(rows, {}, folder, out, errors);
  }
  // Has to come before PlayRuns: a child carries the parent's flags as well and would otherwise
  // start children of its own.
  if (settings.childRun) {
    RunPlan plan;
    plan.folder = folder;
    plan.run = *settings.childRun;
    plan.seed = RunSeed(options.seed, plan.run);
    // A negative frame count means --frames was not given; 0 is taken as a real budget.
    plan.maxFrames = options.frames >= 0 ? options.frames : kDefaultRunFrames;
    plan.remoteConfig = options.remoteConfig;
    return PlayBalanceRun(plan);
  }
  return PlayRuns(settings, options, args, out, errors);
}

}  // namespace content::balance
