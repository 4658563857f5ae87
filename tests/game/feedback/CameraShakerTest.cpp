#include "game/feedback/CameraShaker.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/game/GameFixture.h"

namespace {

using game::CameraShakeId;
using game::CameraShakeState;
using State = CameraShakeState;

constexpr float kDt = 1.f / 60.f;

class CameraShakerTest : public game_testing::TunedGameFixture {
 protected:
  static game::CameraShakeConfigs Presets() {
    game::CameraShakeConfigs configs;
    configs.cameraShakeConfigs = {
        {CameraShakeId::Bump, 2.f, 5.f, 0.f, 0.5f, {1.f, 1.f, 1.f}, {0.f, 0.f, 0.f}},
        {CameraShakeId::Bump, 9.f, 9.f, 9.f, 9.f, {9.f, 9.f, 9.f}, {9.f, 9.f, 9.f}},  // a duplicate: ignored
        {CameraShakeId::HandheldCamera, 1.f, 2.f, 0.f, 0.f, {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}},
        {CameraShakeId::Earthquake, 1.f, 2.f, 0.5f, 0.f, {1.f, 1.f, 1.f}, {0.f, 0.f, 0.f}},
    };
    return configs;
  }

  // Runs `seconds` of frames; the largest |component| of the position factor seen.
  static float Run(game::CameraShaker& shaker, float seconds) {
    float peak = 0.f;
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) {
      shaker.Update(kDt);
      const engine::vec3 p = shaker.PositionFactor();
      peak = std::max({peak, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    return peak;
  }
};

TEST_F(CameraShakerTest, AFreshShakerMovesNothingButItsConstantOffsets) {
  game::CameraShaker shaker(Presets());
  EXPECT_EQ(shaker.GetCurrentState(), State::FadingIn);  // formally, with the default fade-in
  EXPECT_EQ(Run(shaker, 2.f), 0.f);
  EXPECT_EQ(shaker.RotationFactor(), engine::vec3(0.f));

  shaker.PositionOffset = {0.f, 0.5f, 0.f};
  shaker.RotationOffset = {3.f, 0.f, 0.f};
  shaker.Update(kDt);
  EXPECT_EQ(shaker.PositionFactor(), engine::vec3(0.f, 0.5f, 0.f));
  EXPECT_EQ(shaker.RotationFactor(), engine::vec3(3.f, 0.f, 0.f));
}

TEST_F(CameraShakerTest, ShakingLeavesTheSharedRandomSequenceAlone) {
  engine::Random::Global().Seed(5);
  const std::uint64_t untouched = engine::Random::Global().NextU64();
  engine::Random::Global().Seed(5);
  game::CameraShaker shaker(Presets());
  shaker.Shake(CameraShakeId::Bump);
  Run(shaker, 0.5f);
  shaker.ResetShaker();
  EXPECT_EQ(engine::Random::Global().NextU64(), untouched);
}

TEST_F(CameraShakerTest, FadesInAtTwoStepsAFrameThenFadesOutToInactive) {
  game::CameraShaker shaker(Presets());
  const float magnitude = 2.f;
  shaker.Shake(magnitude, 3.f, 0.5f, 1.f);  // fade in over 0.5 s, out over 1 s, default influences
  EXPECT_EQ(shaker.GetCurrentState(), State::FadingIn);
  EXPECT_TRUE(shaker.IsFadingIn());

  // Two fade steps per frame: full strength after a quarter of a second, not before.
  const float early = Run(shaker, 0.1f);
  EXPECT_NEAR(shaker.CurrentFadeTime(), 0.4f, 1e-4f);
  EXPECT_LE(early, 0.5f * magnitude * 0.4f + 1e-5f);  // noise in [-0.5, 0.5] x magnitude x fade
  Run(shaker, 0.15f);
  EXPECT_NEAR(shaker.CurrentFadeTime(), 1.f, 1e-5f);

  // The fade-out runs twice as fast too: about half a second to silence.
  Run(shaker, 0.05f);
  EXPECT_EQ(shaker.GetCurrentState(), State::FadingOut);
  EXPECT_TRUE(shaker.IsFadingOut());
  const float loud = Run(shaker, 0.4f);
  EXPECT_GT(loud, 0.05f);
  EXPECT_TRUE(shaker.IsShaking());
  Run(shaker, 0.1f);
  EXPECT_EQ(shaker.GetCurrentState(), State::Inactive);
  EXPECT_FALSE(shaker.IsShaking());
  EXPECT_FALSE(shaker.IsSustained());
  EXPECT_EQ(Run(shaker, 0.5f), 0.f);
}

TEST_F(CameraShakerTest, EachShakeReplacesTheOneBefore) {
  game::CameraShaker shaker(Presets());
  shaker.Shake(1.f, 3.f, 0.2f, 1.f, {0.f, 0.f, 0.f}, {5.f, 5.f, 5.f});
  Run(shaker, 0.3f);
  EXPECT_NE(shaker.RotationFactor(), engine::vec3(0.f));

  // The new shake starts from silence with its own influences: nothing of the old rotation is left.
  shaker.Shake(1.f, 3.f, 0.2f, 1.f, {1.f, 1.f, 1.f}, {0.f, 0.f, 0.f});
  EXPECT_EQ(shaker.GetCurrentState(), State::FadingIn);
  EXPECT_EQ(shaker.CurrentFadeTime(), 0.f);
  Run(shaker, 0.3f);
  EXPECT_EQ(shaker.RotationFactor(), engine::vec3(0.f));
  EXPECT_NE(shaker.PositionFactor(), engine::vec3(0.f));
}

// How a preset starts follows the default fade-in (the reset before every shake) and its own fades.
TEST_F(CameraShakerTest, PresetsStartAsTheDefaultFadeInAndTheirOwnFadesSay) {
  struct Case {
    const char* name;
    float defaultFadeIn;
    CameraShakeId id;
    State first;  // right after the shake starts
    bool moves;   // within its first fifth of a second
    State afterASecond;
  };
  const Case cases[] = {
      {"no fade-in: silent until reset", 1.f, CameraShakeId::Bump, State::Sustained, false, State::Sustained},
      {"no fades: silent until reset", 1.f, CameraShakeId::HandheldCamera, State::Sustained, false, State::Sustained},
      {"no fade-out: held once in", 1.f, CameraShakeId::Earthquake, State::FadingIn, true, State::Sustained},
      {"no default fade-in: full, then out", 0.f, CameraShakeId::Bump, State::FadingOut, true, State::Inactive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::GameConfigs::Instance().CameraShakeDefaultFadeInDuration = c.defaultFadeIn;
    game::CameraShaker shaker(Presets());
    shaker.Shake(c.id);
    EXPECT_EQ(shaker.GetCurrentState(), c.first);
    const float peak = Run(shaker, 0.2f);
    EXPECT_EQ(peak > 0.f || shaker.RotationFactor() != engine::vec3(0.f), c.moves);
    Run(shaker, 0.8f);
    EXPECT_EQ(shaker.GetCurrentState(), c.afterASecond);
    if (c.afterASecond == State::Sustained) {
      EXPECT_FLOAT_EQ(shaker.CurrentFadeTime(), c.moves ? 1.f : 0.f);
      shaker.ResetShaker();  // a held shake ends with a reset, and moves nothing afterwards
      EXPECT_EQ(Run(shaker, 3.f), 0.f);
      EXPECT_EQ(shaker.RotationFactor(), engine::vec3(0.f));
    }
  }
}

TEST_F(CameraShakerTest, PresetsComeFromTheFirstEntryOfAnIdAndAMissingIdIsReported) {
  game::CameraShaker shaker(Presets());
  shaker.Shake(CameraShakeId::Bump);
  EXPECT_FLOAT_EQ(shaker.Magnitude, 2.f);
  EXPECT_FLOAT_EQ(shaker.Roughness, 5.f);
  EXPECT_EQ(shaker.InfluenceInLocalPosition, engine::vec3(1.f));

  Run(shaker, 0.1f);
  const State state = shaker.GetCurrentState();
  const float fade = shaker.CurrentFadeTime();

  shaker.Shake(CameraShakeId::Explosion);  // not in the presets: the bump goes on
  EXPECT_TRUE(log.Contains("Explosion has no preset", engine::LogLevel::Warning));
  EXPECT_FLOAT_EQ(shaker.Magnitude, 2.f);
  EXPECT_EQ(shaker.GetCurrentState(), state);
  EXPECT_EQ(shaker.CurrentFadeTime(), fade);
}

TEST_F(CameraShakerTest, DefaultShakeFollowsTheTuning) {
  game::GameConfigs& tuning = game::GameConfigs::Instance();
  tuning.CameraShakeDefaultPosInfluence = 0.f;
  tuning.CameraShakeDefaultRotInfluence = 4.f;
  tuning.CameraShakeDefaultMagnitude = 3.f;
  tuning.CameraShakeDefaultFadeInDuration = 0.f;
  game::CameraShaker shaker(Presets());
  shaker.Shake();
  EXPECT_EQ(shaker.InfluenceInLocalRotation, engine::vec3(4.f));
  EXPECT_FLOAT_EQ(shaker.Magnitude, 3.f);
  EXPECT_EQ(shaker.GetCurrentState(), State::FadingOut);  // no fade-in, a fade-out of 1 s
  Run(shaker, 0.2f);
  EXPECT_EQ(shaker.PositionFactor(), engine::vec3(0.f));
  EXPECT_NE(shaker.RotationFactor(), engine::vec3(0.f));
}

TEST_F(CameraShakerTest, NotANumberNeverReachesTheCamera) {
  game::CameraShaker shaker(Presets());
  shaker.Shake(std::numeric_limits<float>::quiet_NaN(), 3.f, 0.2f, 1.f);
  for (int i = 0; i < 30; ++i) {
    shaker.Update(kDt);
    ASSERT_EQ(shaker.PositionFactor(), engine::vec3(0.f));
    ASSERT_EQ(shaker.RotationFactor(), engine::vec3(0.f));
  }
}

}  // namespace
