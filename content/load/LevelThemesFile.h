#pragma once
// The shipped level themes (content/data/config/level_themes.json) turned into a LevelThemeSet.
//
// File shape: {"levelsPerTheme": 2, "themes": [{"name": "Meadow", "skyboxMaterial": null,
//   "skyboxColorTop": [r, g, b, a], "skyboxColorBottom": [...], "fogColor": [...], "groundColor": [...],
//   "roadColor": [...], "roadEdgeColor": [...], "foliageColor": [...], "foliageAltColor": [...],
//   "trunkColor": [...], "stoneColor": [...]}, ...]}
// Colours are 0..1. A null sky material leaves the sky to the camera's gradient of the two colours.
//
// Problems are reported with the file, the JSON pointer and the reason. A bad colour keeps the
// built-in look's colour for it; a theme that is not an object, or has no name, is skipped; a
// levelsPerTheme below 1 counts as 1. A file that cannot be read or holds no usable theme gives the
// one built-in theme (the game's look without themes). Nothing here throws or stops the game.
#include <filesystem>

#include "content/load/ConfigProblems.h"
#include "game/core/config/LevelThemeConfigs.h"

namespace content {

std::filesystem::path LevelThemesPath();  // <content>/config/level_themes.json

// Reads the file; `problems` collects what was wrong (not logged).
game::LevelThemeSet ReadLevelThemes(const std::filesystem::path& file, ConfigProblems& problems);
// Reads the file and logs every problem.
game::LevelThemeSet LoadLevelThemes(const std::filesystem::path& file = LevelThemesPath());

}  // namespace content
