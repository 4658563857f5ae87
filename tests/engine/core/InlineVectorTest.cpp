#include "engine/core/InlineVector.h"

#include <gtest/gtest.h>

#include <vector>

using engine::InlineVector;

namespace {
std::vector<int> Values(const InlineVector<int, 2>& v) { return {v.begin(), v.end()}; }
}  // namespace

// Past the inline room and past each heap block, the values stay, in order.
TEST(InlineVector, KeepsItsValuesInOrderAsItGrowsOutOfItselfAndAgain) {
  InlineVector<int, 2> v;
  std::vector<int> expected;
  for (int i = 0; i < 9; ++i) {
    v.push_back(i * 10);
    expected.push_back(i * 10);
    ASSERT_EQ(Values(v), expected) << "after " << i + 1 << " values";
  }
  v.reserve(100);
  EXPECT_EQ(Values(v), expected);
  v.pop_back();
  EXPECT_EQ(v.back(), 70);
  EXPECT_EQ(v.size(), 8u);
}

TEST(InlineVector, EraseIfDropsTheChosenValuesAndKeepsTheOrderOfTheRest) {
  InlineVector<int, 2> v;
  for (int i = 0; i < 6; ++i) v.push_back(i);
  v.erase_if([](int x) { return x % 2 == 0; });
  EXPECT_EQ(Values(v), (std::vector<int>{1, 3, 5}));
  v.erase_if([](int) { return true; });
  EXPECT_TRUE(v.empty());
  v.push_back(7);
  EXPECT_EQ(Values(v), (std::vector<int>{7}));
}

// A copy takes the values, never the other's storage: a short list lands in the copy's own room,
// and neither list sees later changes to the other, whichever of the two outgrew its room.
TEST(InlineVector, ACopyHoldsItsOwnValuesInItsOwnRoom) {
  for (int count : {0, 1, 2, 3, 9}) {
    InlineVector<int, 2> source;
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) {
      source.push_back(i);
      expected.push_back(i);
    }
    InlineVector<int, 2> copy(source);
    InlineVector<int, 2> assigned;
    for (int i = 0; i < 5; ++i) assigned.push_back(100 + i);  // a bigger list is overwritten, not appended to
    assigned = source;
    source.push_back(42);
    source[0] = -1;
    EXPECT_EQ(Values(copy), expected) << count << " values";
    EXPECT_EQ(Values(assigned), expected) << count << " values";
    if (count <= 2) {
      const auto* inside = reinterpret_cast<const char*>(copy.begin());
      const auto* object = reinterpret_cast<const char*>(&copy);
      EXPECT_TRUE(inside >= object && inside < object + sizeof copy) << count << " values: the copy went to the heap";
    }
  }
}
