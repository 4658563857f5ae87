/*
 * Plays short square-wave clips in a stepped scene and checks when the sound ends: at clip length
 * over pitch, on Stop, or when its source is disabled, deactivated or destroyed. The fixture opens
 * the device in silent mode, MakeSource builds a source on its own scene object, and Step advances
 * the frames. Results are read from the source's IsPlaying and from the device's voice and play
 * counts.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/SceneFixture.h"

using engine::AudioDevice;
using engine::AudioSource;

namespace {

class AudioSourceTest : public testing_support::SceneFixture {
 protected:
  // driver_ is built before this body runs and closes any device left open, so Open starts afresh;
  // nullptr leaves SDL_AUDIODRIVER as it was.
  AudioSourceTest() : driver_(nullptr) { AudioDevice::Open(engine::AudioMode::Silent); }
  AudioSource* MakeSource(float seconds, float pitch = 1.f, bool loop = false) {
    auto* source = scene.CreateObject("sound")->AddComponent<AudioSource>();
    source->clip = audio_test::SquareClip(seconds);
    source->pitch = pitch;
    source->loop = loop;
    return source;
  }
  // Frames of 1/60 s until the source stops playing (or `limit`).
  int FramesUntilStopped(AudioSource* source, int limit = 1000) {
    int frames = 0;
    // The limit turns a source that never stops into a wrong count instead of a hang.
    while (source->IsPlaying() && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }

 private:
  audio_test::DriverScope driver_;
};

TEST_F(AudioSourceTest, NonLoopingSourceStopsAfterLengthOverPitch) {
  struct Case {
    float seconds, pitch;
    int frames;  // seconds / pitch * 60
  };
  // A pitch of 100 is clamped to 8, so one second lasts 1/8 s.
  for (const Case& c : {Case{0.5f, 1.f, 30}, Case{0.5f, 2.f, 15}, Case{0.5f, 0.5f, 60}, Case{1.f, 100.f, 8}}) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at pitch " << c.pitch);
    AudioSource* source = MakeSource(c.seconds, c.pitch);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    const int frames = FramesUntilStopped(source);
    // One second at pitch 8 is 7.5 frames, listed as 8; the tolerance of one frame covers such
    // fractions.
    EXPECT_NEAR(frames, c.frames, 1);
  }
  EXPECT_EQ(AudioDevice::Get().ActiveVoices(), 0);  // ended sources gave their voices back
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStop) {
  AudioSource* source = MakeSource(0.1f, 1.f, true);
  source->Play();
  // 120 frames are 2 s, twenty times the clip's length.
  Step(120);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(AudioDevice::Get().ActiveVoices(), 1);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(AudioDevice::Get().ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheUnscaledClock) {
  AudioSource* source = MakeSource(0.5f);
  // With the scaled clock at a standstill, only unscaled time can end the clip after 0.5 * 60 = 30
  // frames.
  engine::Time::SetTimeScale(0.f);
  source->Play();
  EXPECT_NEAR(FramesUntilStopped(source), 30, 1);
  engine::Time::SetTimeScale(1.f);
}

TEST_F(AudioSourceTest, PlayRestartsAndNoClipDoesNothing) {
  AudioSource* source = MakeSource(0.5f);
  source->Play();
  Step(20);
  source->Play();
  // Had the second Play merely carried on, only 10 of the 30 frames would be left.
  EXPECT_NEAR(FramesUntilStopped(source), 30, 1);
  EXPECT_EQ(AudioDevice::Get().PlayCount(), 2u);
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound) {
  AudioSource* a = MakeSource(1.f, 1.f, true);
  AudioSource* b = MakeSource(1.f, 1.f, true);
  AudioSource* c = MakeSource(1.f, 1.f, true);
  a->Play();
  b->Play();
  c->Play();
  EXPECT_EQ(AudioDevice::Get().ActiveVoices(), 3);
  a->SetEnabled(false);
  EXPECT_FALSE(a->IsPlaying());
  b->sceneObject().SetActive(false);
  EXPECT_FALSE(b->IsPlaying());
  scene.Destroy(&c->sceneObject());
  Step();
  // c may no longer exist after the step, so its sound is checked through the device and not
  // through the pointer.
  EXPECT_EQ(AudioDevice::Get().ActiveVoices(), 0);
}

}  // namespace
