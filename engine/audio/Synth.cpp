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
    sweptHz *= stepRatio;
    if (vibHz > 0.f) hz *= 1.f + vibDepth * std::sin(2.f * std::numbers::pi_v<float> * vibHz * t);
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
    out[i] += filtered * volume * stages.At(t, d);
  }
}

Tone MakeTone(Waveform wave, float startHz, float endHz, float duration, Envelope env, float volume) {
  Tone t;
  t.wave = wave;
  t.startHz = startHz;
  t.endHz = endHz;
  t.duration = duration;
  t.envelope = env;
  t.volume = volume;
  return t;
}

constexpr std::array kPresets = {SynthPreset::Blip,     SynthPreset::Hit,           SynthPreset::Whoosh,
                                 SynthPreset::CoinChime, SynthPreset::Break,        SynthPreset::SuccessJingle,
                                 SynthPreset::Fail,     SynthPreset::ButtonClick};
}  // namespace

float Recipe::LengthSeconds() const {
  float end = 0.f;
  for (const Layer& l : layers) end = std::max(end, Start(l) + Duration(l.tone));
  return end;
}

Recipe Sequence(std::span<const float> frequencies, float step, const Tone& shape) {
  Recipe r;
  float at = 0.f;
  for (float hz : frequencies) {
    Tone t = shape;
    t.startHz = hz;
    t.endHz = hz * (shape.endHz / shape.startHz);
    r.layers.push_back({t, at});
    at += step;
  }
  return r;
}

std::span<const SynthPreset> AllSynthPresets() { return kPresets; }

std::string_view ToString(SynthPreset preset) {
  switch (preset) {
    case SynthPreset::Blip: return "Blip";
    case SynthPreset::Hit: return "Hit";
    case SynthPreset::Whoosh: return "Whoosh";
    case SynthPreset::CoinChime: return "CoinChime";
    case SynthPreset::Break: return "Break";
    case SynthPreset::SuccessJingle: return "SuccessJingle";
    case SynthPreset::Fail: return "Fail";
    case SynthPreset::ButtonClick: return "ButtonClick";
  }
  return "?";
}

std::vector<std::int16_t> Synth::Render(const Recipe& recipe) {
  const auto frames = static_cast<std::size_t>(std::ceil(recipe.LengthSeconds() * kRate));
  std::vector<float> mix(frames, 0.f);
  for (const Layer& l : recipe.layers) {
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
  return AudioClip::Create(std::move(name), 1, Render(recipe));
}

AudioClipPtr Synth::Make(std::string name, const Tone& tone) { return Make(std::move(name), Recipe{{{tone, 0.f}}}); }

Recipe Synth::PresetRecipe(SynthPreset preset) {
  Recipe r;
  switch (preset) {
    case SynthPreset::Blip: {
      Tone t = MakeTone(Waveform::Square, 660.f, 990.f, 0.09f, {0.002f, 0.03f, 0.5f, 0.03f}, 0.45f);
      t.lowPassHz = 5000.f;
      r.layers = {{t, 0.f}};
      break;
    }
    case SynthPreset::Hit: {
      Tone thump = MakeTone(Waveform::Sine, 180.f, 55.f, 0.16f, {0.001f, 0.06f, 0.4f, 0.08f}, 0.9f);
      Tone crack = MakeTone(Waveform::Noise, 12000.f, 4000.f, 0.07f, {0.001f, 0.03f, 0.3f, 0.03f}, 0.6f);
      crack.lowPassHz = 3500.f;
      r.layers = {{thump, 0.f}, {crack, 0.f}};
      break;
    }
    case SynthPreset::Whoosh: {
      Tone t = MakeTone(Waveform::Noise, 2500.f, 9000.f, 0.38f, {0.16f, 0.05f, 0.8f, 0.16f}, 0.8f);
      t.lowPassHz = 1600.f;
      t.noiseSeed = 7;
      r.layers = {{t, 0.f}};
      r.gain = 1.5f;
      break;
    }
    case SynthPreset::CoinChime: {
      Tone shape = MakeTone(Waveform::Triangle, 1.f, 1.f, 0.26f, {0.002f, 0.12f, 0.25f, 0.1f}, 0.55f);
      const float notes[] = {987.77f, 1318.51f};
      r = Sequence(notes, 0.07f, shape);
      break;
    }
    case SynthPreset::Break: {
      Tone crunch = MakeTone(Waveform::Noise, 6000.f, 900.f, 0.32f, {0.001f, 0.1f, 0.35f, 0.15f}, 0.8f);
      crunch.lowPassHz = 4000.f;
      crunch.noiseSeed = 3;
      Tone body = MakeTone(Waveform::Square, 130.f, 45.f, 0.22f, {0.001f, 0.08f, 0.3f, 0.1f}, 0.35f);
      body.lowPassHz = 900.f;
      Tone debris = crunch;
      debris.startHz = 3000.f;
      debris.endHz = 1500.f;
      debris.duration = 0.12f;
      debris.volume = 0.4f;
      debris.noiseSeed = 11;
      r.layers = {{crunch, 0.f}, {body, 0.f}, {debris, 0.18f}};
      break;
    }
    case SynthPreset::SuccessJingle: {
      Tone shape = MakeTone(Waveform::Triangle, 1.f, 1.f, 0.16f, {0.004f, 0.05f, 0.6f, 0.06f}, 0.5f);
      const float notes[] = {523.25f, 659.25f, 783.99f};
      r = Sequence(notes, 0.11f, shape);
      Tone last = shape;
      last.startHz = last.endHz = 1046.5f;
      last.duration = 0.45f;
      last.envelope.release = 0.25f;
      last.vibratoHz = 6.f;
      last.vibratoDepth = 0.01f;
      r.layers.push_back({last, 0.33f});
      break;
    }
    case SynthPreset::Fail: {
      Tone first = MakeTone(Waveform::Saw, 330.f, 300.f, 0.22f, {0.005f, 0.05f, 0.7f, 0.05f}, 0.4f);
      first.lowPassHz = 1800.f;
      Tone second = first;
      second.startHz = 262.f;
      second.endHz = 140.f;
      second.duration = 0.5f;
      second.envelope.release = 0.2f;
      second.vibratoHz = 7.f;
      second.vibratoDepth = 0.03f;
      r.layers = {{first, 0.f}, {second, 0.24f}};
      break;
    }
    case SynthPreset::ButtonClick: {
      Tone tick = MakeTone(Waveform::Square, 1800.f, 1100.f, 0.035f, {0.001f, 0.01f, 0.4f, 0.015f}, 0.35f);
      tick.squareDuty = 0.3f;
      Tone snap = MakeTone(Waveform::Noise, 20000.f, 20000.f, 0.015f, {0.0005f, 0.005f, 0.3f, 0.008f}, 0.3f);
      snap.lowPassHz = 6000.f;
      r.layers = {{tick, 0.f}, {snap, 0.f}};
      break;
    }
  }
  return r;
}

AudioClipPtr Synth::MakePreset(SynthPreset preset) { return Make(std::string(ToString(preset)), PresetRecipe(preset)); }

}  // namespace engine::audio
