#pragma once
// The balance report's command line and the command itself:
//   --balance-report DIR [--runs N] [--shard K/N]   plays the runs (all, or the K-th of N slices),
//                                                  one child process per run on every usable core
//   --balance-report DIR --merge SHARD_DIR...      joins the CSVs of several folders
// Either way it then prints the table and writes DIR/balance.png from the CSVs. --seed is the first
// run's seed, --frames each run's frame budget and --remote-config the tuning every run plays with.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "content/balance/BalancePlan.h"
#include "engine/app/Options.h"

namespace content::balance {

struct BalanceSettings {
  std::optional<std::filesystem::path> folder;  // --balance-report DIR
  std::optional<int> runs;                      // --runs N
  std::optional<Shard> shard;                   // --shard K/N
  std::vector<std::filesystem::path> merge;     // --merge DIR...
  std::optional<int> childRun;                  // the run a child process plays (a hidden flag)
};

// `conflictGroup` is the game's group of run modes, so --balance-report excludes the demos and the rest.
std::vector<engine::ExtraFlag> BalanceFlags(BalanceSettings& settings, const std::string& conflictGroup);
// Flags that make no sense together or alone; the line to print (and exit 2), or none.
std::optional<std::string> BalanceProblem(const BalanceSettings& settings);
// Runs the command when --balance-report was given: its exit status (2 for bad input, after one
// line on `errors`), or none. `args` are the command line's, handed on to the child processes.
std::optional<int> RunBalanceCommand(const BalanceSettings& settings, const engine::AppOptions& options,
                                     const std::vector<std::string>& args, std::ostream& out, std::ostream& errors);

}  // namespace content::balance
