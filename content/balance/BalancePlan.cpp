/*
 * Divides a report's runs among several jobs and gives each run its seed. Both depend only on
 * their arguments, so separate machines agree without talking to each other.
 */
#include "content/balance/BalancePlan.h"

#include "engine/app/Options.h"
#include "engine/core/Log.h"

namespace content::balance {

std::string ParseShard(const std::string& text, Shard& shard) {
  const std::string bad = engine::Str("expected K/N, a slice K of N slices (1 <= K <= N <= ", kMaxRuns, "), got '", text, "'");
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return bad;
  long long k = 0, n = 0;
  if (!engine::ParseWholeNumber(text.substr(0, slash), 1, kMaxRuns, "", k).empty() ||
      !engine::ParseWholeNumber(text.substr(slash + 1), 1, kMaxRuns, "", n).empty() || k > n)
    return bad;
  shard.index = static_cast<int>(k);
  shard.count = static_cast<int>(n);
  return {};
}

// Rounding down both ends makes slices meet without gaps or overlaps: 10 runs in 3 slices are 1-3,
// 4-6 and 7-10. With fewer runs than slices, some are empty.
std::vector<int> ShardRuns(int runs, const Shard& shard) {
  const long long first = static_cast<long long>(shard.index - 1) * runs / shard.count;
  const long long end = static_cast<long long>(shard.index) * runs / shard.count;
  std::vector<int> slice;
  for (long long r = first; r < end; ++r) slice.push_back(static_cast<int>(r + 1));
  return slice;
}

std::uint64_t RunSeed(std::uint64_t baseSeed, int run) { return baseSeed + static_cast<std::uint64_t>(run - 1); }

}  // namespace content::balance
