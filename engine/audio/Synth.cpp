/*
 * Turns recipes, lists of tones with start times, into mono 16-bit clips. Make computes the length
 * at once and leaves the samples to Render, which lets RenderTone add each layer into one float
 * buffer and then applies gain, clips and converts to integers. Tone inputs pass through Clamped
 * before they reach the rendering maths, and length and rendering share Duration and Start, so the
 * announced frame count matches what Render returns.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::audio {
namespace {
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kMaxSeconds = 10.f;  // one effect never needs more; caps a bad duration's memory
constexpr float kMinHz = 1.f;
constexpr float kMaxHz = 20000.f;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// Non-finite values are replaced first, as std::clamp would let NaN through.
float Clamped(float v, float lo, float hi, float fallback) { return std::clamp(Finite(v, fallback), lo, hi); }

float Duration(const Tone& t) { return Clamped(t.duration, 0.f, kMaxSeconds, 0.f); }
float Start(const Layer& l) { return Clamped(l.start, 0.f, kMaxSeconds, 0.f); }

// Envelope stages of a tone lasting d; they are scaled down together when they do not fit.
struct Stages {
  float attack, decay, sustain, release, releaseStart;
  Stages(const Envelope& e, float d)
      : attack(Clamped(e.attack, 0.f, kMaxSeconds, 0.f)),
        decay(Clamped(e.decay, 0.f, kMaxSeconds, 0.f)),
        sustain(Clamped(e.sustain, 0.f, 1.f, 1.f)),
        release(Clamped(e.release, 0.f, kMaxSeconds, 0.f)),
        releaseStart(0.f) {
    // With attack 0.1, decay 0.1 and release 0.2 in a 0.2 s tone, the total is 0.4 and k is 0.5:
    // the stages become 0.05, 0.05 and 0.1, and release starts at 0.1.
    if (const float total = attack + decay + release; total > d && total > 0.f) {
      const float k = d / total;
      attack *= k;
      decay *= k;
      release *= k;
    }
    releaseStart = d - release;
  }
  float At(float t, float d) const {
    float level;
    // A zero attack or decay is never divided by, because its branch cannot be entered for t from
    // 0 up.
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1.f - (1.f - sustain) * ((t - attack) / decay);
    else level = sustain;
    if (t >= releaseStart && release > 0.f) level *= std::max(0.f, (d - t) / release);
    return level;
  }
};

// Cheap deterministic noise in -1..1 (xorshift32).
struct Noise {
  std::uint32_t state;
  // Xorshift never leaves state 0, so a zero seed is swapped for a fixed non-zero one.
  explicit Noise(unsigned seed) : state(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

void RenderTone(const Tone& tone, float* out, std::size_t frames) {
  const float d = Duration(tone);
  const float f0 = Clamped(tone.startHz, kMinHz, kMaxHz, 440.f);
  const float f1 = Clamped(tone.endHz, kMinHz, kMaxHz, f0);
  const float volume = Clamped(tone.volume, 0.f, 1.f, 0.f);
  const float vibHz = Clamped(tone.vibratoHz, 0.f, 100.f, 0.f);
  const float vibDepth = Clamped(tone.vibratoDepth, 0.f, 0.5f, 0.f);
  const float duty = Clamped(tone.squareDuty, 0.01f, 0.99f, 0.5f);
  const float cutoff = Clamped(tone.lowPassHz, 0.f, kMaxHz, 0.f);
  // Coefficient of a one-pole low-pass: 1000 Hz gives about 0.133, so each sample moves that share
  // of the way to the input. A cutoff of 0 gives 1, which passes the wave unchanged.
  const float lowPassK = cutoff > 0.f ? 1.f - std::exp(-2.f * std::numbers::pi_v<float> * cutoff / kRate) : 1.f;
  // An exponential sweep is a constant ratio per sample.
  const float stepRatio = d > 0.f ? std::pow(f1 / f0, 1.f / (d * kRate)) : 1.f;
  const Stages stages(tone.envelope, d);
  float sweptHz = f0;
  Noise noise(tone.noiseSeed);
  float held = noise.Next();
  float phase = 0.f;
  float filtered = 0.f;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float hz = sweptHz;
    // The sweep advances on its own variable, so vibrato bends the current sample without building
    // up in the sweep.
    sweptHz *= stepRatio;
    if (vibHz > 0.f) hz *= 1.f + vibDepth * std::sin(2.f * std::numbers::pi_v<float> * vibHz * t);
    // Phase is accumulated rather than computed from t, so a changing frequency causes no jump in
    // the wave. The wrap has to be noted before floor removes it, as the noise wave draws a new
    // value on it.
    phase += hz / kRate;
    const bool wrapped = phase >= 1.f;
    phase -= std::floor(phase);
    float v = 0.f;
    switch (tone.wave) {
      case Waveform::Sine: v = std::sin(2.f * std::numbers::pi_v<float> * phase); break;
      case Waveform::Square: v = phase < duty ? 1.f : -1.f; break;
      case Waveform::Triangle: v = 4.f * std::fabs(phase - 0.5f) - 1.f; break;
      case Waveform::Saw: v = 2.f * phase - 1.f; break;
      case Waveform::Noise:
        // Sample-and-hold at the tone's frequency: a high frequency is white noise, a low one a rumble.
        if (wrapped || hz >= kRate) held = noise.Next();
        v = held;
        break;
    }
    filtered += lowPassK * (v - filtered);
    // Added, not assigned, because layers overlap in the same buffer.
    out[i] += filtered * volume * stages.At(t, d);
  }
}

}  // namespace

float Recipe::LengthSeconds() const {
  float end = 0.f;
  // The latest end counts, not the sum: 0.5 s from 0 and 0.4 s from 0.3 give 0.7 s. No layers give
  // 0.
  for (const Layer& l : layers) end = std::max(end, Start(l) + Duration(l.tone));
  return end;
}

Tone MakeTone(Waveform wave, float startHz, float endHz, float duration, Envelope envelope, float volume) {
  Tone t;
  t.wave = wave;
  t.startHz = startHz;
  t.endHz = endHz;
  t.duration = duration;
  t.envelope = envelope;
  t.volume = volume;
  return t;
}

Recipe Sequence(std::span<const float> frequencies, float step, const Tone& shape) {
  Recipe r;
  float at = 0.f;
  for (float hz : frequencies) {
    Tone t = shape;
    t.startHz = hz;
    // Keeps the shape's sweep as a ratio: a shape going from 400 to 200 Hz turns a 600 Hz note
    // into 600 to 300.
    t.endHz = hz * (shape.endHz / shape.startHz);
    r.layers.push_back({t, at});
    // Notes start one step apart whatever their duration, so longer ones overlap the next.
    at += step;
  }
  return r;
}

std::size_t Synth::FrameCount(const Recipe& recipe) {
  return static_cast<std::size_t>(std::ceil(recipe.LengthSeconds() * kRate));
}

std::vector<std::int16_t> Synth::Render(const Recipe& recipe) {
  const std::size_t frames = FrameCount(recipe);
  std::vector<float> mix(frames, 0.f);
  for (const Layer& l : recipe.layers) {
    // Start and length are rounded separately from the total, so both are limited to keep
    // RenderTone inside the buffer.
    const auto offset = std::min(frames, static_cast<std::size_t>(std::lround(Start(l) * kRate)));
    const auto length = std::min(frames - offset, static_cast<std::size_t>(std::ceil(Duration(l.tone) * kRate)));
    RenderTone(l.tone, mix.data() + offset, length);
  }
  const float gain = Clamped(recipe.gain, 0.f, 16.f, 1.f);
  std::vector<std::int16_t> pcm(frames);
  for (std::size_t i = 0; i < frames; ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * gain, -1.f, 1.f) * 32767.f));
  return pcm;
}

AudioClipPtr Synth::Make(std::string name, const Recipe& recipe) {
  // The length is known from the recipe; the samples are made on the first play that needs them.
  return AudioClip::CreateLazy(std::move(name), 1, FrameCount(recipe), [recipe] { return Render(recipe); });
}

AudioClipPtr Synth::Make(std::string name, const Tone& tone) { return Make(std::move(name), Recipe{{{tone, 0.f}}}); }

}  // namespace engine::audio
