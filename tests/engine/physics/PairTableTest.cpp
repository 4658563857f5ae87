#include "engine/physics/PairTable.h"

#include <map>
#include <random>
#include <utility>

#include <gtest/gtest.h>

namespace {

using engine::physics::PairTable;

// Many pairs coming and going, in clusters that share probe runs, checked against a plain map:
// removal must never lose or strand another pair.
TEST(PairTable, AgreesWithAMapThroughInsertsAndRemovals) {
  PairTable table;
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint32_t> reference;
  std::mt19937 rng(3);
  std::uniform_int_distribution<std::uint64_t> serial(1, 300);
  for (std::uint32_t round = 0; round < 20000; ++round) {
    const std::uint64_t a = serial(rng), b = a + serial(rng) % 7;
    const auto key = std::make_pair(a, b);
    if (rng() % 3 == 0) {
      table.Erase(a, b);
      reference.erase(key);
    } else {
      table.Insert(a, b, round);
      reference[key] = round;
    }
    if (round % 997 == 0) {
      for (const auto& [k, v] : reference) ASSERT_EQ(table.Find(k.first, k.second), v) << round;
    }
    ASSERT_EQ(table.Size(), reference.size());
  }
  for (std::uint64_t a = 1; a <= 300; ++a)
    for (std::uint64_t b = a; b < a + 7; ++b) {
      const auto it = reference.find({a, b});
      ASSERT_EQ(table.Find(a, b), it == reference.end() ? PairTable::kMissing : it->second);
    }
  EXPECT_EQ(PairTable().Find(1, 2), PairTable::kMissing);
}

}  // namespace
