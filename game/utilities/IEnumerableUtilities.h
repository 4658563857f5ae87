#pragma once
// IEnumerableUtilities: simple statistics and splits over sequences (any range of elements).
//
// Median and StandardDeviation need at least one element: over an empty sequence they log
// "The source sequence is empty." and return no value (the game never raises errors through its
// logic). Numbers are converted to double as they are; no locale is involved.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace game {

class IEnumerableUtilities {
 public:
  template <typename Range>
  static bool IsNullOrEmpty(const Range* sequence) {
    return sequence == nullptr || std::ranges::empty(*sequence);
  }
  template <typename Range>
  static bool IsNullOrEmpty(const Range& sequence) {
    return std::ranges::empty(sequence);
  }

  // First: elements for which the predicate holds; second: the others; both in source order.
  template <typename Range, typename Predicate>
  static auto Partition(const Range& sequence, Predicate&& predicate) {
    using T = std::ranges::range_value_t<Range>;
    std::pair<std::vector<T>, std::vector<T>> out;
    for (const auto& item : sequence) (predicate(item) ? out.first : out.second).push_back(item);
    return out;
  }

  template <typename Range>
  static std::optional<double> Median(const Range& sequence) {
    std::vector<double> values = ToDoubles(sequence);
    if (values.empty()) return Empty();
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    if (values.size() % 2 == 1) return values[mid];
    return (values[mid - 1] + values[mid]) / 2.0;
  }

  // Every value whose count is the highest, in order of first appearance.
  template <typename Range>
  static auto Mode(const Range& sequence) {
    using T = std::ranges::range_value_t<Range>;
    std::vector<std::pair<T, std::size_t>> groups;
    for (const auto& item : sequence) {
      auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == item; });
      if (it == groups.end()) groups.emplace_back(item, 1);
      else ++it->second;
    }
    std::size_t best = 0;
    for (const auto& g : groups) best = std::max(best, g.second);
    std::vector<T> modes;
    for (const auto& g : groups)
      if (g.second == best) modes.push_back(g.first);
    return modes;
  }

  // Population standard deviation (divisor n).
  template <typename Range>
  static std::optional<double> StandardDeviation(const Range& sequence) {
    const std::vector<double> values = ToDoubles(sequence);
    if (values.empty()) return Empty();
    double mean = 0.0;
    for (double v : values) mean += v;
    mean /= static_cast<double>(values.size());
    double sum = 0.0;
    for (double v : values) sum += (v - mean) * (v - mean);
    return std::sqrt(sum / static_cast<double>(values.size()));
  }

 private:
  template <typename Range>
  static std::vector<double> ToDoubles(const Range& sequence) {
    std::vector<double> values;
    for (const auto& item : sequence) values.push_back(static_cast<double>(item));
    return values;
  }
  static std::optional<double> Empty() {
    engine::LogError("The source sequence is empty.");
    return std::nullopt;
  }
};

}  // namespace game
