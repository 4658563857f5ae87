#pragma once
// SoundPresets: the game's named sound recipes, which the sound configuration file refers to by name
// ("preset": "CoinChime"). Each is a short, loud-enough effect under a second; the names are the
// file's words, in the order they are listed.
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/Synth.h"

namespace content {

std::span<const std::string_view> SoundPresetNames();
// The recipe of a named preset; nothing for a name that is not one.
std::optional<engine::audio::Recipe> SoundPresetRecipe(std::string_view name);
// The preset a broken clip entry falls back to.
inline constexpr std::string_view kFallbackSoundPreset = "Blip";

}  // namespace content
