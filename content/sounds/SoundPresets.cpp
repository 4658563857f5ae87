/*
 * Builds short sound effects from synthesised tones and hands them out by name. One constant table
 * pairs each name with the function that makes its recipe; the list of names is derived from that
 * table and the lookup searches it, so the two can't disagree. A recipe is built afresh at each
 * successful lookup, with no state kept between calls.
 */
#include "content/sounds/SoundPresets.h"

#include <array>

namespace content {
namespace {

using engine::audio::MakeTone;
using engine::audio::Recipe;
using engine::audio::Sequence;
using engine::audio::Tone;
using engine::audio::Waveform;

Recipe Blip() {
  Tone t = MakeTone(Waveform::Square, 660.f, 990.f, 0.09f, {0.002f, 0.03f, 0.5f, 0.03f}, 0.45f);
  t.lowPassHz = 5000.f;
  return Recipe{{{t, 0.f}}};
}

// A low thump and a burst of noise start together. Their volumes add up to 0.9 + 0.6 = 1.5, and
// the gain of 0.65 brings that to 0.975.
Recipe Hit() {
  Tone thump = MakeTone(Waveform::Sine, 180.f, 55.f, 0.16f, {0.001f, 0.06f, 0.4f, 0.08f}, 0.9f);
  Tone crack = MakeTone(Waveform::Noise, 12000.f, 4000.f, 0.07f, {0.001f, 0.03f, 0.3f, 0.03f}, 0.6f);
  crack.lowPassHz = 3500.f;
  Recipe r{{{thump, 0.f}, {crack, 0.f}}};
  r.gain = 0.65f;  // the two layers peak together; this keeps the sum inside full scale
  return r;
}

Recipe Whoosh() {
  Tone t = MakeTone(Waveform::Noise, 2500.f, 9000.f, 0.38f, {0.16f, 0.05f, 0.8f, 0.16f}, 0.8f);
  t.lowPassHz = 1600.f;
  t.noiseSeed = 7;
  Recipe r{{{t, 0.f}}};
  r.gain = 1.5f;
  return r;
}

// The notes start 0.07 s apart but last 0.26 s, so the first still rings under the second.
Recipe CoinChime() {
  const Tone shape = MakeTone(Waveform::Triangle, 1.f, 1.f, 0.26f, {0.002f, 0.12f, 0.25f, 0.1f}, 0.55f);
  const float notes[] = {987.77f, 1318.51f};
  return Sequence(notes, 0.07f, shape);
}

Recipe Break() {
  Tone crunch = MakeTone(Waveform::Noise, 6000.f, 900.f, 0.32f, {0.001f, 0.1f, 0.35f, 0.15f}, 0.8f);
  crunch.lowPassHz = 4000.f;
  crunch.noiseSeed = 3;
  Tone body = MakeTone(Waveform::Square, 130.f, 45.f, 0.22f, {0.001f, 0.08f, 0.3f, 0.1f}, 0.35f);
  body.lowPassHz = 900.f;
  // Copied after the crunch's filter is set, so the debris keeps the 4000 Hz low-pass and the
  // envelope; its own seed keeps it from repeating the crunch's noise.
  Tone debris = crunch;
  debris.startHz = 3000.f;
  debris.endHz = 1500.f;
  debris.duration = 0.12f;
  debris.volume = 0.4f;
  debris.noiseSeed = 11;
  Recipe r{{{crunch, 0.f}, {body, 0.f}, {debris, 0.18f}}};
  r.gain = 0.75f;  // the crunch and the body peak together; this keeps the sum inside full scale
  return r;
}

Recipe SuccessJingle() {
  const Tone shape = MakeTone(Waveform::Triangle, 1.f, 1.f, 0.16f, {0.004f, 0.05f, 0.6f, 0.06f}, 0.5f);
  const float notes[] = {523.25f, 659.25f, 783.99f};
  Recipe r = Sequence(notes, 0.11f, shape);
  Tone last = shape;
  // The copied shape still holds the 1 Hz placeholder, so the last note must set its own pitch.
  last.startHz = last.endHz = 1046.5f;
  last.duration = 0.45f;
  last.envelope.release = 0.25f;
  last.vibratoHz = 6.f;
  last.vibratoDepth = 0.01f;
  // Three notes 0.11 s apart put the fourth at 3 x 0.11 = 0.33 s; change this offset together with
  // the step above.
  r.layers.push_back({last, 0.33f});
  return r;
}

Recipe Fail() {
  Tone first = MakeTone(Waveform::Saw, 330.f, 300.f, 0.22f, {0.005f, 0.05f, 0.7f, 0.05f}, 0.4f);
  first.lowPassHz = 1800.f;
  Tone second = first;
  second.startHz = 262.f;
  second.endHz = 140.f;
  second.duration = 0.5f;
  second.envelope.release = 0.2f;
  second.vibratoHz = 7.f;
  second.vibratoDepth = 0.03f;
  // The first tone lasts 0.22 s, so the second enters after a gap of 0.02 s.
  return Recipe{{{first, 0.f}, {second, 0.24f}}};
}

// The two volumes add up to 0.35 + 0.3 = 0.65, so no gain is needed here, unlike in the hit.
Recipe ButtonClick() {
  Tone tick = MakeTone(Waveform::Square, 1800.f, 1100.f, 0.035f, {0.001f, 0.01f, 0.4f, 0.015f}, 0.35f);
  tick.squareDuty = 0.3f;
  Tone snap = MakeTone(Waveform::Noise, 20000.f, 20000.f, 0.015f, {0.0005f, 0.005f, 0.3f, 0.008f}, 0.3f);
  snap.lowPassHz = 6000.f;
  return Recipe{{{tick, 0.f}, {snap, 0.f}}};
}

struct Preset {
  std::string_view name;
  Recipe (*make)();
};

// The size must match the number of entries: too many won't compile, too few leave an entry with a
// null function. The header's fallback name has to stay in this table.
constexpr std::array<Preset, 8> kPresets = {{{"Blip", Blip},
                                             {"Hit", Hit},
                                             {"Whoosh", Whoosh},
                                             {"CoinChime", CoinChime},
                                             {"Break", Break},
                                             {"SuccessJingle", SuccessJingle},
                                             {"Fail", Fail},
                                             {"ButtonClick", ButtonClick}}};

constexpr auto kNames = [] {
  std::array<std::string_view, kPresets.size()> names{};
  for (std::size_t i = 0; i < kPresets.size(); ++i) names[i] = kPresets[i].name;
  return names;
}();

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const std::string_view> SoundPresetNames() { return kNames; }

std::optional<Recipe> SoundPresetRecipe(std::string_view name) {
  for (const Preset& p : kPresets)
    if (p.name == name) return p.make();
  return std::nullopt;
}

}  // namespace content
