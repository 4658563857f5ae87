/*
 * Picks a level's look out of the theme list, by level number or by name.
 */
#include "game/core/config/LevelThemeConfigs.h"

#include <algorithm>

namespace game {

const LevelThemeConfigs* LevelThemeSet::ForLevel(int levelNumber) const {
  if (themes.empty()) return nullptr;
  const int perTheme = std::max(levelsPerTheme, 1);
  // With levelsPerTheme 2 and three themes, level 7 gives 6 / 2 = 3, which wraps to theme 0.
  const int index = (std::max(levelNumber, 1) - 1) / perTheme;
  return &themes[static_cast<std::size_t>(index) % themes.size()];
}

const LevelThemeConfigs* LevelThemeSet::Named(const std::string& wanted) const {
  for (const LevelThemeConfigs& theme : themes)
    if (theme.name == wanted) return &theme;
  return nullptr;
}

}  // namespace game
