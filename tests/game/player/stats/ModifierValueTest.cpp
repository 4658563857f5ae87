/*
 * Tests a number changed by an ordered list of modifiers, and a gameplay stat that maps
 * percentages onto a value range. The final value is a stored result: adding a modifier or setting
 * the base recomputes it at once, while changing, killing or expiring a modifier waits for Update.
 * Listeners hear of a new result only when it differs enough from the stored one. Timed modifiers
 * read the game clock, so their test runs on a scene fixture that steps it.
 */
#include "game/player/stats/ModifierValue.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/player/stats/GameplayElementStat.h"
#include "tests/support/SceneFixture.h"

using TarselGames::Utilities::ModifierValue;
using Op = ModifierValue::Operation;

namespace {

// The subscription's lambda holds this object's address, so an instance must stay where it was
// built. The list is declared before the subscription, so it exists first and is destroyed last.
struct EventCount {
  explicit EventCount(ModifierValue& value)
      : sub(value.OnValueChanged.Subscribe([this](float v) { values.push_back(v); })) {}
  std::vector<float> values;
  engine::Subscription sub;
};

TEST(ModifierValue, ModifiersApplyInInsertionOrder) {
  ModifierValue a(8.f), b(8.f), timedLast(8.f), timedFirst(8.f);
  a.AddModifier(Op::Multiply, 2.f);
  a.AddModifier(Op::Add, 1.f);
  b.AddModifier(Op::Add, 1.f);
  b.AddModifier(Op::Multiply, 2.f);
  // Timed modifiers take their place in the same order as standard ones.
  timedLast.AddModifier(Op::Add, 1.f);
  timedLast.AddTimedModifier(Op::Multiply, 2.f, 10.f);
  timedFirst.AddTimedModifier(Op::Multiply, 2.f, 10.f);
  timedFirst.AddModifier(Op::Add, 1.f);
  // (8 x 2) + 1 = 17, while (8 + 1) x 2 = 18: the order in which modifiers were added decides.
  EXPECT_FLOAT_EQ(a.FinalValue(), 17.f);
  EXPECT_FLOAT_EQ(b.FinalValue(), 18.f);
  EXPECT_FLOAT_EQ(timedLast.FinalValue(), 18.f);
  EXPECT_FLOAT_EQ(timedFirst.FinalValue(), 17.f);
  a.Update();
  EXPECT_FLOAT_EQ(a.FinalValue(), 17.f);
  a.KillAllModifiers();
  // Killing the whole list shows straight away, unlike Kill on a single modifier, which waits for
  // Update.
  EXPECT_FLOAT_EQ(a.FinalValue(), a.BaseValue());
}

TEST(ModifierValue, IdentityValuesAndReset) {
  ModifierValue v(5.f);
  EventCount events(v);
  // Without a value a modifier starts neutral, 1 for Multiply and 0 for Add, so adding it changes
  // nothing and raises no event.
  auto factor = v.AddModifier(Op::Multiply);
  auto addend = v.AddModifier(Op::Add);
  EXPECT_FLOAT_EQ(factor->OperationValue(), 1.f);
  EXPECT_FLOAT_EQ(addend->OperationValue(), 0.f);
  EXPECT_FLOAT_EQ(v.FinalValue(), 5.f);
  EXPECT_TRUE(events.values.empty());
  factor->ChangeOperationValue(3.f);
  factor->ResetOperationValue();
  EXPECT_FLOAT_EQ(factor->OperationValue(), 1.f);
}

TEST(ModifierValue, ChangesAndKillsShowAtTheNextUpdateOnly) {
  ModifierValue v(10.f);
  auto m = v.AddModifier(Op::Add, 5.f);
  // Subscribed after the first modifier went in, so the step from 10 to 15 is not in the list.
  EventCount events(v);
  m->ChangeOperationValue(7.f);
  EXPECT_FLOAT_EQ(v.FinalValue(), 15.f);
  EXPECT_TRUE(events.values.empty());
  v.Update();
  EXPECT_EQ(events.values, (std::vector<float>{17.f}));
  m->Kill();
  EXPECT_FLOAT_EQ(v.FinalValue(), 17.f);
  EXPECT_EQ(events.values.size(), 1u);
  // A killed modifier is ignored by any computation, even before Update removes it.
  EXPECT_FLOAT_EQ(m->ApplyModifier(4.f), 4.f);
  v.Update();
  EXPECT_EQ(v.ModifierCount(), 0u);
  EXPECT_EQ(events.values, (std::vector<float>{17.f, 10.f}));
}

TEST(ModifierValue, ResultsWithinTheToleranceAreNotStored) {
  ModifierValue v(1000.f);
  EventCount events(v);
  v.SetBaseValue(1000.0001f);  // within 1e-6 relative
  EXPECT_FLOAT_EQ(v.FinalValue(), 1000.f);
  EXPECT_EQ(v.FinalValue(), 1000.f);
  EXPECT_TRUE(events.values.empty());
  // 0.01 on 1000 is 1e-5 relative, ten times the tolerance, so this one is stored and raised.
  v.SetBaseValue(1000.01f);
  EXPECT_EQ(events.values.size(), 1u);
  EXPECT_EQ(v.FinalValueAsInt(), 1000);
  v.SetBaseValue(-0.5f);
  // -0.5 becomes -1, where a plain cast to int would give 0.
  EXPECT_EQ(v.FinalValueAsInt(), -1);
}

class TimedModifier : public testing_support::SceneFixture {};

TEST_F(TimedModifier, ExpiresOnTheFirstUpdateAtItsEndTime) {
  // Steps of 1/64 s are exact, so the clock lands on the end time itself.
  constexpr float kStep = 1.f / 64.f;
  ModifierValue v(8.f);
  auto timed = v.AddTimedModifier(Op::Multiply, 2.f, 0.5f);
  EXPECT_FLOAT_EQ(v.FinalValue(), 16.f);
  // 31 / 64 = 0.484375 s, still short of 0.5; the 32nd step lands on it exactly, and reaching the
  // end time is enough to expire.
  Step(31, kStep);  // one frame before the end
  v.Update();
  EXPECT_FLOAT_EQ(v.FinalValue(), 16.f);
  Step(1, kStep);
  ASSERT_EQ(engine::Time::GameTime(), 0.5);
  v.Update();
  EXPECT_FLOAT_EQ(v.FinalValue(), 8.f);
  EXPECT_EQ(v.ModifierCount(), 0u);
  // The handle can still be read after the value has dropped the modifier.
  EXPECT_TRUE(timed->KillFlag());
}

TEST(GameplayElementStat, PercentagesClampAndMapOntoTheValueRange) {
  game::GameplayElementStat stat(1.f, 2.f, 0.f, 1000.f);
  int events = 0;
  auto sub = stat.OnValueChanged.Subscribe([&](const game::GameplayElementStat&) { ++events; });
  EXPECT_FLOAT_EQ(stat.FinalValue(), 1.f);
  EXPECT_EQ(events, 0);
  stat.SetBasePercent(100.f);
  stat.SetUpgradePercent(150.f);
  stat.SetMathGatePercent(125.f);
  stat.SetMathGatePercent(125.f);
  // Math gate percentages add up, 125 + 125, whereas setting the base or upgrade percentage
  // replaces it.
  EXPECT_FLOAT_EQ(stat.MathGatePercent(), 250.f);
  // 100 + 150 + 250 = 500, half of the 0 to 1000 range, so the value lies halfway from 1 to 2.
  EXPECT_FLOAT_EQ(stat.FinalPercent(), 500.f);
  EXPECT_FLOAT_EQ(stat.FinalPercentNormalized(), 0.5f);
  EXPECT_FLOAT_EQ(stat.FinalValue(), 1.5f);
  stat.SetBasePercent(100.f);  // replaces, and still raises
  EXPECT_FLOAT_EQ(stat.BasePercent(), 100.f);
  EXPECT_EQ(events, 5);

  // The forced amount is only noted here: no event is raised, and the value stays 1.5 until the
  // next recomputation.
  stat.SetForceFinalValueModificationValue(3.f);
  EXPECT_FLOAT_EQ(stat.FinalValue(), 1.5f);
  stat.SetMathGatePercent(-2000.f);
  // The total of -1500 percent is clamped to 0, which maps to 1. The forced 3 is added after the
  // mapping, so it can take the value beyond the stat's maximum.
  EXPECT_FLOAT_EQ(stat.FinalValue(), 1.f + 3.f);
  stat.SetUpgradePercent(5000.f);
  EXPECT_FLOAT_EQ(stat.FinalValue(), 2.f + 3.f);
  stat.ResetModifiers(true);
  // Five events before, plus the gate and the upgrade change; neither the forced value nor this
  // reset raised one.
  EXPECT_EQ(events, 7);
  stat.ResetEvents();
  stat.ResetModifiers(false);
  EXPECT_EQ(events, 7);
}

TEST(GameplayElementStat, EmptyPercentRangeNormalisesToZero) {
  game::GameplayElementStat stat(4.f, 9.f, 50.f, 50.f);
  stat.SetBasePercent(80.f);
  // Minimum and maximum percent are equal, so normalising would divide by zero; the result is 0
  // and the value stays at its minimum.
  EXPECT_FLOAT_EQ(stat.FinalPercentNormalized(), 0.f);
  EXPECT_FLOAT_EQ(stat.FinalValue(), 4.f);
}

}  // namespace
