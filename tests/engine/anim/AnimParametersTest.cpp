/*
 * Exercises the animator's parameter table: names turn into integer ids through a static hash, and
 * a table stores typed values under those ids. The tests go from the hash itself to defaults for
 * undeclared ids, the set and consume life of a trigger, and calls made with the wrong type. Each
 * table test builds its own table, so no values carry over.
 */
#include "engine/anim/AnimParameters.h"

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

using namespace engine;

TEST(AnimParametersTest, IdsAreStableAcrossCallsAndRuns) {
  EXPECT_EQ(AnimParameters::Hash("IsMoving"), AnimParameters::Hash("IsMoving"));
  EXPECT_NE(AnimParameters::Hash("IsMoving"), AnimParameters::Hash("IsHit"));
  // One letter apart is still another id, so a name must be spelled the same wherever it is used.
  EXPECT_NE(AnimParameters::Hash("IsMirrorStafe"), AnimParameters::Hash("IsMirrorStrafe"));
  // FNV-1a: the same number in every run and on every machine.
  EXPECT_EQ(static_cast<std::uint32_t>(AnimParameters::Hash("a")), 0xe40c292cu);
  EXPECT_EQ(AnimParameters::NameOf(AnimParameters::Hash("IsDead")), "IsDead");
}

TEST(AnimParametersTest, ValuesByTypeAndDefaults) {
  AnimParameters p;
  const int moving = AnimParameters::Hash("IsMoving"), speed = AnimParameters::Hash("Speed");
  const int count = AnimParameters::Hash("Count"), unknown = AnimParameters::Hash("Nobody");
  p.Add("IsMoving", AnimParameterType::Bool);
  EXPECT_FALSE(p.GetBool(moving));
  p.SetBool(moving, true);
  EXPECT_TRUE(p.GetBool(moving));
  p.SetFloat(speed, 2.5f);  // declared by its first setter
  p.SetInteger(count, -7);
  EXPECT_FLOAT_EQ(p.GetFloat(speed), 2.5f);
  EXPECT_EQ(p.GetInteger(count), -7);
  EXPECT_EQ(p.TypeOf(speed), AnimParameterType::Float);
  EXPECT_FALSE(p.GetBool(unknown));
  EXPECT_EQ(p.GetFloat(unknown), 0.f);
  EXPECT_FALSE(p.Has(unknown));
  // Resetting clears values but keeps declarations: the count stays 3, and the reads of the
  // unknown id added no entry.
  p.ResetValues();
  EXPECT_FALSE(p.GetBool(moving));
  EXPECT_EQ(p.GetInteger(count), 0);
  EXPECT_EQ(p.Count(), 3u);
}

TEST(AnimParametersTest, TriggerIsConsumedOnce) {
  AnimParameters p;
  const int hit = AnimParameters::Hash("IsHit");
  p.Add("IsHit", AnimParameterType::Trigger);
  EXPECT_FALSE(p.ConsumeTrigger(hit));
  p.SetTrigger(hit);
  p.SetTrigger(hit);  // setting twice before a read is still one trigger
  EXPECT_TRUE(p.GetTrigger(hit));  // peeking leaves it set
  EXPECT_TRUE(p.ConsumeTrigger(hit));
  EXPECT_FALSE(p.ConsumeTrigger(hit));
  p.SetTrigger(hit);
  p.ResetTrigger(hit);
  EXPECT_FALSE(p.ConsumeTrigger(hit));
}

TEST(AnimParametersTest, WrongTypeIsIgnoredWithOneWarning) {
  testing_support::LogCapture log;
  AnimParameters p;
  const int moving = AnimParameters::Hash("IsMoving");
  p.Add("IsMoving", AnimParameterType::Bool);
  p.SetBool(moving, true);
  p.SetFloat(moving, 0.f);
  p.SetTrigger(moving);
  EXPECT_TRUE(p.GetBool(moving));
  EXPECT_EQ(p.GetFloat(moving), 0.f);
  EXPECT_FALSE(p.ConsumeTrigger(moving));
  // Four mismatched calls have been made by now, two setters and two reads, yet they share a
  // single warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("'IsMoving' is a bool"));
}
