/*
 * Renders synthesized tones to 16-bit samples and measures them: length, pitch, loudness and
 * bounds. Plain supplies a tone with a flat envelope, and the tests change only the parameters
 * they are about. Frequency is judged by counting rising zero crossings and loudness by RMS, so no
 * test depends on a stored waveform. Clips from Synth::Make are also checked for making their
 * samples on demand, equal to what Synth::Render gives.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Synth.h"

using namespace engine::audio;

namespace {

Tone Plain(Waveform wave, float startHz, float endHz, float seconds) {
  Tone t;
  t.wave = wave;
  t.startHz = startHz;
  t.endHz = endHz;
  t.duration = seconds;
  t.envelope = {0.f, 0.f, 1.f, 0.f};
  t.volume = 0.8f;
  return t;
}

// Sign changes from negative to positive in [from, to) of the samples.
int RisingCrossings(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
  int n = 0;
  // Starting at 1 or later keeps pcm[i - 1] inside the vector. Zero counts as positive, so -5, 0,
  // 5 is one crossing and not two.
  for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < pcm.size(); ++i) n += pcm[i - 1] < 0 && pcm[i] >= 0;
  return n;
}

double RmsOf(const std::vector<std::int16_t>& pcm) {
  double sum = 0;
  for (auto s : pcm) sum += double(s) * s;
  // Dividing by 32768 expresses the level as a fraction of full scale; an empty clip gives 0
  // instead of dividing by zero.
  return pcm.empty() ? 0.0 : std::sqrt(sum / double(pcm.size())) / 32768.0;
}

TEST(Synth, ClipLengths) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float notes[] = {440.f, 550.f, 660.f};
  struct Case {
    const char* what;
    Recipe recipe;
    std::size_t frames;
  };
  // Frames are seconds * 44100. The second layer starts at 0.1 s and lasts 0.3 s, so that recipe
  // ends at 0.4 s, or 17640 frames. The sequence's third note starts at 0.2 s and lasts 0.2 s,
  // which gives the same end. The cap of 441000 is 10 s.
  const std::vector<Case> cases = {
      {"one tone", Recipe{{{Plain(Waveform::Sine, 440, 440, 0.2f), 0.f}}}, 8820},
      {"layers end at the last one", Recipe{{{Plain(Waveform::Saw, 200, 200, 0.1f), 0.f},
                                             {Plain(Waveform::Noise, 9000, 9000, 0.3f), 0.1f}}},
       17640},
      {"sequence", Sequence(notes, 0.1f, Plain(Waveform::Triangle, 1, 1, 0.2f)), 17640},
      {"negative duration", Recipe{{{Plain(Waveform::Sine, 440, 440, -1.f), 0.f}}}, 0},
      {"NaN duration and start", Recipe{{{Plain(Waveform::Sine, 440, 440, nan), nan}}}, 0},
      {"absurd duration capped", Recipe{{{Plain(Waveform::Square, 440, 440, 1e9f), 0.f}}}, 441000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto clip = Synth::Make(c.what, c.recipe);
    // The length is the recipe's before any sample is made, and the samples made later agree with it.
    EXPECT_EQ(clip->FrameCount(), c.frames);
    EXPECT_EQ(clip->Empty(), c.frames == 0);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_NEAR(clip->LengthSeconds(), c.recipe.LengthSeconds(), 1e-4f);
    // This must come before the first call to Samples(), which makes them; the length queries
    // above must not have done so.
    EXPECT_FALSE(clip->SamplesMade());
    EXPECT_EQ(clip->Samples().size(), c.frames);
    EXPECT_EQ(clip->Samples(), Synth::Render(c.recipe));
    EXPECT_TRUE(clip->SamplesMade());
  }
}

TEST(Synth, FrequencyAndSweepAreWhatWasAsked) {
  auto steady = Synth::Render(Recipe{{{Plain(Waveform::Sine, 1000, 1000, 1.f), 0.f}}});
  EXPECT_NEAR(RisingCrossings(steady, 0, steady.size()), 1000, 2);
  // Exponential sweep 200 -> 800 Hz over 1 s: the first tenth is near 200 Hz, the last near 800 Hz.
  auto sweep = Synth::Render(Recipe{{{Plain(Waveform::Triangle, 200, 800, 1.f), 0.f}}});
  // 4410 samples are 0.1 s, so crossings times 10 is a frequency. The sweep follows 200 * 4^t,
  // which averages about 215 Hz over the first tenth and 747 Hz over the last.
  EXPECT_NEAR(RisingCrossings(sweep, 0, 4410) * 10, 215, 25);
  EXPECT_NEAR(RisingCrossings(sweep, 39690, 44100) * 10, 750, 50);
}

TEST(Synth, EnvelopeAndLowPassShapeTheSound) {
  Tone t = Plain(Waveform::Square, 440, 440, 0.5f);
  t.envelope = {0.1f, 0.f, 1.f, 0.1f};
  auto pcm = Synth::Render(Recipe{{{t, 0.f}}});
  EXPECT_LT(std::abs(pcm[10]), 1000);  // still rising
  // Sample 11025 is at 0.25 s, past the 0.1 s rise and before the release, where a volume of 0.8
  // gives about 26200.
  EXPECT_GT(std::abs(pcm[11025]), 25000);
  EXPECT_LT(std::abs(pcm.back()), 1000);  // released
  Tone noise = Plain(Waveform::Noise, 20000, 20000, 0.3f);
  Tone dull = noise;
  dull.lowPassHz = 500.f;
  // The two tones differ only in lowPassHz, so the drop in level comes from the filter.
  EXPECT_LT(RmsOf(Synth::Render(Recipe{{{dull, 0.f}}})), 0.5 * RmsOf(Synth::Render(Recipe{{{noise, 0.f}}})));
}

}  // namespace

namespace {

// Every parameter out of its range at once renders a clip of the asked length, finite and in range.
TEST(Synth, ExtremeParametersStayBounded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<Tone> tones;
  // Each wave adds two tones: even indices last 0.05 s, odd ones less than a sample. So tones[8]
  // and tones[9] are the noise pair.
  for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
    Tone t = Plain(wave, 1e9f, 0.f, 0.05f);
    t.envelope = {nan, -1.f, inf, 1e9f};
    t.volume = inf;
    t.vibratoHz = 1e9f;
    t.vibratoDepth = nan;
    t.lowPassHz = -5.f;
    t.squareDuty = nan;
    t.noiseSeed = 0;
    tones.push_back(t);
    t.startHz = nan;
    t.endHz = -inf;
    t.duration = 1e-7f;  // shorter than a sample
    tones.push_back(t);
  }
  const float zeroHz[] = {0.f, nan};
  Recipe sequence = Sequence(zeroHz, -1.f, Plain(Waveform::Sine, 0.f, 0.f, 0.05f));
  for (const Recipe& recipe : {Recipe{{{tones[0], 0.f}, {tones[1], 0.f}}, inf}, Recipe{{}, nan}, sequence,
                               Recipe{{{tones[8], 0.01f}, {tones[9], 0.f}, {tones[2], 0.f}}, 16.f}}) {
    const auto pcm = Synth::Render(recipe);
    EXPECT_EQ(pcm.size(), static_cast<std::size_t>(std::ceil(recipe.LengthSeconds() * 44100.f)));
    // Leaving out -32768 keeps the range symmetric, so a sample can be negated within 16 bits.
    // ASSERT stops at the first bad sample instead of reporting thousands.
    for (std::int16_t s : pcm) ASSERT_GE(s, -32767);
  }
  for (const Tone& t : tones) {
    const auto clip = Synth::Make("extreme", t);
    EXPECT_LE(clip->Peak(), 1.f);
  }
}

}  // namespace
