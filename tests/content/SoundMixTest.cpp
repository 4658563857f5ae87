// The shipped sounds as a player hears them: every clip at its volume, the music loop, and the busiest
// moments mixed the way the sound device adds voices (a plain sum, saturating at full scale).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "content/load/AudioConfigsFile.h"
#include "content/sounds/MusicLoop.h"
#include "engine/audio/Synth.h"
#include "game/feedback/SoundID.h"

namespace {

using game::SoundID;

// Borrows the samples of a clip owned by the audio configs, so a Voice must not outlive them.
struct Voice {
  const std::vector<std::int16_t>* samples;
  float volume;
};

class SoundMix : public ::testing::Test {
 protected:
  void SetUp() override {
    configs_ = content::LoadAudioConfigs();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use configs_
    // without checking it again.
    ASSERT_TRUE(configs_);
    // Entries without a clip are left out here; the size check in the first test then reports them
    // as missing. If an ID came twice, the later entry would replace the earlier one.
    for (const game::AudioClipData& entry : configs_->AudioClipDatas)
      if (entry.Clip) voices_[entry.SoundID] = {&entry.Clip->Samples(), entry.Volume};
    music_ = engine::audio::Synth::Render(content::MusicLoopRecipe());
  }

  // Peak (0..1 of full scale) of two seconds of music under every `repeated` sound restarted each
  // `interval` seconds (the shortest repeat the audio manager allows) and the `once` sounds started
  // together half a second in.
  float BusyPeak(std::initializer_list<SoundID> repeated, std::initializer_list<SoundID> once, float interval) const {
    // Two seconds of samples, one float each. The mix stays in 16-bit sample units until the peak
    // is taken, and floats let the sum pass full scale instead of wrapping round.
    const std::size_t frames = 2 * engine::AudioClip::kSampleRate;
    std::vector<float> mix(frames, 0.f);
    // The modulo starts the loop again when it is shorter than the two seconds, so music_ must not
    // be empty.
    for (std::size_t i = 0; i < frames; ++i) mix[i] = music_[i % music_.size()] * content::kMusicLoopVolume;
    const auto add = [&](SoundID id, std::size_t start) {
      const Voice& v = voices_.at(id);
      // A sound still ringing at the end of the window is cut there, which keeps the write inside
      // mix.
      for (std::size_t k = 0; k < v.samples->size() && start + k < frames; ++k)
        mix[start + k] += (*v.samples)[k] * v.volume;
    };
    // The step must come out as at least one sample: an interval that truncates to 0 would keep
    // the restart loop below from ever advancing.
    const auto step = static_cast<std::size_t>(interval * engine::AudioClip::kSampleRate);
    // Every repeated sound starts at sample 0 and restarts on the same beat, so their attacks pile
    // up. A clip longer than the step also overlaps its own earlier starts.
    for (SoundID id : repeated)
      for (std::size_t start = 0; start < frames; start += step) add(id, start);
    for (SoundID id : once) add(id, engine::AudioClip::kSampleRate / 2);
    float peak = 0.f;
    // Nothing is clamped, so a result above 1 shows by how much the device would saturate.
    for (float s : mix) peak = std::max(peak, std::fabs(s) / 32767.f);
    return peak;
  }

  // Keeps the clips alive that voices_ points into. It is declared first, so it is destroyed after
  // voices_.
  std::shared_ptr<game::AudioConfigs> configs_;
  std::map<SoundID, Voice> voices_;
  std::vector<std::int16_t> music_;
};

TEST_F(SoundMix, EveryClipIsAudibleAndNoneClipsOnItsOwn) {
  // One voice for each known ID: a sound with no entry or no clip fails here, before the loop
  // could pass over it unnoticed.
  ASSERT_EQ(voices_.size(), std::size(game::kAllSoundIDs));
  for (const auto& [id, v] : voices_) {
    SCOPED_TRACE(game::ToString(id));
    const auto [lo, hi] = std::minmax_element(v.samples->begin(), v.samples->end());
    // The lowest sample is negated as a float, so the most negative 16-bit value, -32768, keeps
    // its size and gives a peak just above 1. Both ends are needed because a waveform may swing
    // further one way than the other.
    const float peak = std::max(-static_cast<float>(*lo), static_cast<float>(*hi)) / 32767.f;
    std::printf("%-16s peak %.3f, at its volume %.3f (%.1f dBFS)\n", std::string(game::ToString(id)).c_str(), peak,
                peak * v.volume, 20.0 * std::log10(peak * v.volume));
    EXPECT_LT(peak, 0.999f) << "the clip itself saturates";
    EXPECT_GT(peak * v.volume, 0.08f) << "too quiet to hear over the music";
    EXPECT_LT(peak * v.volume, 0.6f);
  }
}

TEST_F(SoundMix, MusicLoopIsQuietAndLoopsWithoutAClick) {
  // The length must match the nominal loop time to the sample, since the recipe is rendered once
  // and then repeated end to end.
  ASSERT_EQ(music_.size(), static_cast<std::size_t>(content::kMusicLoopSeconds * engine::AudioClip::kSampleRate));
  float peak = 0.f;
  for (std::int16_t s : music_) peak = std::max(peak, std::fabs(static_cast<float>(s)) / 32767.f);
  std::printf("music loop peak %.3f, at its volume %.3f\n", peak, peak * content::kMusicLoopVolume);
  EXPECT_GT(peak * content::kMusicLoopVolume, 0.03f);
  EXPECT_LT(peak * content::kMusicLoopVolume, 0.15f);
  // The last and first samples meet near silence, so the repeat does not click.
  EXPECT_LT(std::abs(music_.back()), 200);
  // 200 is about 0.6% of the 32767 full scale, so the jump across the seam stays below 400 sample
  // steps.
  EXPECT_LT(std::abs(music_.front()), 200);
}

TEST_F(SoundMix, BusiestMomentsStayUnderFullScale) {
  struct Moment {
    const char* name;
    std::initializer_list<SoundID> repeated;
    std::initializer_list<SoundID> once;
  };
  // The lists are written in place so that their backing arrays live as long as this array.
  // Moments built elsewhere and copied in would be left pointing at arrays that are gone.
  const Moment moments[] = {
      {"gates under fire", {SoundID::Shoot, SoundID::SwordDeflect, SoundID::ProjectileHit, SoundID::HitGate,
                            SoundID::LayeredGateBreak},
       {}},
      {"crates and soldiers", {SoundID::Shoot, SoundID::SwordDeflect, SoundID::ProjectileHit, SoundID::Break,
                               SoundID::HitMoneyStack},
       {SoundID::HitObstacle}},
      {"block grid", {SoundID::Shoot, SoundID::SwordDeflect, SoundID::ProjectileHit, SoundID::Break,
                      SoundID::HitMoneyStack},
       {}},
      {"death in the grid", {SoundID::Shoot, SoundID::ProjectileHit, SoundID::Break}, {SoundID::Fail}},
      {"the win", {SoundID::HitMoneyStack}, {SoundID::Success, SoundID::Button}},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    // Uses the interval from the shipped configs, so lowering MinSoundInterval there packs the
    // restarts closer and can push a moment over the limit.
    const float peak = BusyPeak(m.repeated, m.once, configs_->MinSoundInterval);
    std::printf("%-20s busy mix peak %.3f (%.1f dBFS)\n", m.name, peak, 20.0 * std::log10(peak));
    EXPECT_LT(peak, 1.f);
  }
}

}  // namespace
