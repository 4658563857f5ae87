#pragma once
// Which runs a balance report plays. Runs are numbered 1..runs over the whole report and run r
// plays with seed baseSeed + r - 1, so a run's result does not depend on how the report was sliced:
// `--shard K/N` on N machines and one machine playing all the runs write the same rows.
#include <cstdint>
#include <string>
#include <vector>

namespace content::balance {

inline constexpr int kDefaultRuns = 5;
inline constexpr int kMaxRuns = 100000;
// A level the bot has not won after this many plays in a run is named in the report.
inline constexpr int kTriesPerLevel = 3;
// A run's frame budget unless --frames gives one: an hour of game time.
inline constexpr long long kDefaultRunFrames = 60LL * 60 * 60;

struct Shard {
  int index = 1;  // K of "K/N", from 1
  int count = 1;  // N
};

// "K/N" with 1 <= K <= N <= kMaxRuns. Returns "" or the reason.
std::string ParseShard(const std::string& text, Shard& shard);
// The runs of the K-th of N slices of 1..runs: contiguous and as even as can be, so that the N
// slices hold every run exactly once. A slice past the runs (N > runs) is empty.
std::vector<int> ShardRuns(int runs, const Shard& shard);
std::uint64_t RunSeed(std::uint64_t baseSeed, int run);

}  // namespace content::balance
