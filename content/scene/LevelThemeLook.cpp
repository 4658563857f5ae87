/*
 * Checks the forced theme once at creation, then repaints from the level-created callback:
 * ThemeFor picks the theme, and Apply writes it to the camera and world materials.
 */
#include "content/scene/LevelThemeLook.h"

#include "content/templates/WorldMaterials.h"
#include "engine/core/Log.h"

namespace content {

void LevelThemeLook::OnCreate() {
  // An unknown name is cleared so that ThemeFor goes by level number.
  if (forcedTheme && !themes.Named(*forcedTheme)) {
    engine::LogError("--theme " + *forcedTheme + ": there is no such theme; each level wears its own");
    forcedTheme.reset();
  }
  if (game::LevelManager* levels = levelManager.Get())
    _created = levels->OnRunnerLevelCreated.Subscribe([this](game::RunnerLevel*) {
      if (game::LevelManager* manager = levelManager.Get())
        if (const game::LevelThemeConfigs* theme = ThemeFor(manager->ReadableLinearLevelIndex())) Apply(*theme);
    });
}

const game::LevelThemeConfigs* LevelThemeLook::ThemeFor(int levelNumber) const {
  if (forcedTheme)
    if (const game::LevelThemeConfigs* theme = themes.Named(*forcedTheme)) return theme;
  return themes.ForLevel(levelNumber);
}

void LevelThemeLook::Apply(const game::LevelThemeConfigs& theme) {
  // Without a camera the sky and fog are skipped, but the materials still change colour.
  if (engine::Camera* view = camera.Get()) {
    view->skyTop = theme.skyboxColorTop;
    view->skyBottom = theme.skyboxColorBottom;
    view->fogColor = theme.fogColor;
  }
  ApplyWorldColors(theme);
}

}  // namespace content
