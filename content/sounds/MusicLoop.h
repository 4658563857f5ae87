#pragma once
// MusicLoop: the quiet background loop heard in the menu and through the run, synthesised like the
// effects so no sound file ships. Four bars of a bright I-V-vi-IV progression at 120 beats a minute
// (8 s): a soft bass on every beat, a plucked arpeggio in eighths and a faint off-beat tick. Every
// note ends inside the loop, so it repeats without a click.
#include "engine/audio/Synth.h"

namespace content {

inline constexpr float kMusicLoopSeconds = 8.f;
// Under the effects: the loop peaks near two thirds of full scale, so this keeps it about -23 dBFS.
inline constexpr float kMusicLoopVolume = 0.11f;

engine::audio::Recipe MusicLoopRecipe();

}  // namespace content
