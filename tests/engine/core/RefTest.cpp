#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {
struct Thing : engine::RefTarget {
  int value = 7;
};
struct Interface {
  virtual ~Interface() = default;
  virtual int Get() const = 0;
};
struct Both : engine::RefTarget, Interface {
  int Get() const override { return 42; }
};
}  // namespace

TEST(Ref, ReadsNullAfterDestructionEvenWhenTheSlotIsReused) {
  auto a = std::make_unique<Thing>();
  engine::Ref<Thing> ref(a.get());
  EXPECT_EQ(ref->value, 7);
  a.reset();
  EXPECT_FALSE(ref);
  auto b = std::make_unique<Thing>();  // very likely the same slot
  EXPECT_EQ(ref.Get(), nullptr);
  engine::Ref<Thing> refB(b.get());
  EXPECT_TRUE(refB);
  EXPECT_FALSE(ref == refB);
}

TEST(Ref, WorksThroughInterfacesAndNull) {
  auto both = std::make_unique<Both>();
  engine::Ref<Interface> ref(static_cast<Interface*>(both.get()));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->Get(), 42);
  both.reset();
  EXPECT_FALSE(ref);
  engine::Ref<Thing> empty;
  EXPECT_FALSE(empty);
  EXPECT_TRUE(empty == nullptr);

  // An interface on something that is not a ref target cannot be tracked: the Ref is empty.
  struct Untracked : Interface {
    int Get() const override { return 1; }
  } untracked;
  engine::Ref<Interface> none(&untracked);
  EXPECT_FALSE(none);
}

TEST(Ref, InstanceIdsAreUniqueAndNeverHandedOutAgain) {
  std::vector<std::int64_t> seen;
  for (int round = 0; round < 3; ++round) {
    // Made and dropped together, so later rounds reuse the earlier rounds' slots.
    std::vector<std::unique_ptr<Thing>> things;
    for (int i = 0; i < 4; ++i) things.push_back(std::make_unique<Thing>());
    for (auto& t : things) {
      EXPECT_GT(t->InstanceId(), 0);
      seen.push_back(t->InstanceId());
    }
  }
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
}
