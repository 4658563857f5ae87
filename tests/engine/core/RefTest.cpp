#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>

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
