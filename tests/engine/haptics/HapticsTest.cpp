/*
 * Plays presets through the global Haptics front end and checks what arrives at a NullHaptics
 * backend, which records plays. Haptics owns the installed backend; the fixture keeps a raw
 * pointer to read the record, good only while that backend stays installed. Two tests look past
 * the recorder, at the pattern table and at the choice of a real backend.
 */
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "tests/support/SceneFixture.h"

using engine::HapticPreset;
using engine::Haptics;
using engine::NullHaptics;

namespace {

// In the order of their numeric values, 0 to 8, so an index into this array is also the preset's
// value.
constexpr HapticPreset kAll[] = {HapticPreset::Selection,    HapticPreset::Success,     HapticPreset::Warning,
                                 HapticPreset::Failure,      HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                 HapticPreset::HeavyImpact,  HapticPreset::RigidImpact, HapticPreset::SoftImpact};

class HapticsTest : public ::testing::Test {
 protected:
  HapticsTest() {
    auto backend = std::make_unique<NullHaptics>();
    null = backend.get();
    Haptics::Install(std::move(backend));
    // The switch carries over from one backend to the next, so a test that left it off would
    // silence the one after it. ClearRecord follows so that this call is not counted.
    Haptics::Get().SetEnabled(true);
    null->ClearRecord();
  }
  ~HapticsTest() override { Haptics::Install(nullptr); }
  NullHaptics* null = nullptr;
};

TEST_F(HapticsTest, PresetValuesMatchThePlatformKinds) {
  EXPECT_EQ(static_cast<int>(HapticPreset::None), -1);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(static_cast<int>(kAll[i]), i);
  EXPECT_EQ(engine::ToString(HapticPreset::RigidImpact), "RigidImpact");
}

TEST_F(HapticsTest, NullBackendRecordsWhatItWasAsked) {
  for (HapticPreset p : kAll) Haptics::Get().Play(p);
  Haptics::Get().Play(HapticPreset::HeavyImpact);
  Haptics::Get().Play(HapticPreset::None);
  Haptics::Get().Play(static_cast<HapticPreset>(42));
  // Nine presets and one more HeavyImpact. None and the unknown value 42 are dropped without a
  // trace in the record.
  EXPECT_EQ(null->PlayCount(), 10u);
  EXPECT_EQ(null->CountOf(HapticPreset::HeavyImpact), 2u);
  EXPECT_EQ(null->LastPreset(), HapticPreset::HeavyImpact);
}

TEST_F(HapticsTest, TheRecordOfALongRunStaysBoundedAndKeepsTheNewest) {
  const std::size_t plays = NullHaptics::kKept * 3 + 7;
  for (std::size_t i = 0; i < plays; ++i) Haptics::Get().Play(kAll[i % 9]);
  EXPECT_EQ(null->PlayCount(), plays);
  // PlayCount counts every play, but the list of presets is cut back as it grows: anything from
  // half of kKept up to kKept may remain, with the newest at the end.
  EXPECT_LE(null->Played().size(), NullHaptics::kKept);
  EXPECT_GE(null->Played().size(), NullHaptics::kKept / 2);
  EXPECT_EQ(null->LastPreset(), kAll[(plays - 1) % 9]);
  EXPECT_EQ(null->Played()[null->Played().size() - 2], kAll[(plays - 2) % 9]);
}

TEST_F(HapticsTest, DisabledPlaysNothingAndEveryToggleReachesTheBackend) {
  Haptics::Get().SetEnabled(false);
  EXPECT_FALSE(Haptics::Get().IsEnabled());
  Haptics::Get().Play(HapticPreset::Success);
  EXPECT_EQ(null->PlayCount(), 0u);
  Haptics::Get().SetEnabled(false);
  Haptics::Get().SetEnabled(true);
  Haptics::Get().Play(HapticPreset::Success);
  EXPECT_EQ(null->PlayCount(), 1u);
  // Calls that repeat the current value count too: false, false, true.
  EXPECT_EQ(null->SetEnabledCalls(), 3);
}

TEST_F(HapticsTest, InstallKeepsTheSwitch) {
  Haptics::Get().SetEnabled(false);
  auto next = std::make_unique<NullHaptics>();
  NullHaptics* fresh = next.get();
  Haptics::Install(std::move(next));
  EXPECT_EQ(&Haptics::Get(), fresh);
  // Nobody switched the new backend off; Install passed the setting on to it.
  EXPECT_FALSE(Haptics::Get().IsEnabled());
  Haptics::Get().Play(HapticPreset::Warning);
  EXPECT_EQ(fresh->PlayCount(), 0u);
}

TEST_F(HapticsTest, EveryPresetHasItsOwnPattern) {
  std::set<std::pair<float, float>> seen;
  for (HapticPreset p : kAll) {
    const auto pattern = engine::PatternFor(p);
    EXPECT_GT(pattern.strength, 0.f);
    EXPECT_LE(pattern.strength, 1.f);
    EXPECT_GT(pattern.seconds, 0.f);
    EXPECT_LT(pattern.seconds, 0.5f);
    seen.insert({pattern.strength, pattern.seconds});
  }
  // Two presets may share a strength or a length, but not both.
  EXPECT_EQ(seen.size(), 9u);
  EXPECT_LT(engine::PatternFor(HapticPreset::LightImpact).strength, engine::PatternFor(HapticPreset::HeavyImpact).strength);
}

TEST_F(HapticsTest, WithoutAControllerTheBestIsTheNullBackend) {
  // Must exist before OpenBest, whose log line it has to catch.
  testing_support::LogCapture log;
  auto best = Haptics::OpenBest();
  // A machine with a rumble controller attached would legitimately pick it.
  if (best->BackendName() != "null") GTEST_SKIP() << "a rumble controller is attached";
  EXPECT_TRUE(log.Contains("haptics: none"));
}

}  // namespace
