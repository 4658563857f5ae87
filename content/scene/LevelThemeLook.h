#pragma once
// LevelThemeLook: dresses the world in the theme of the level being played. Each time the level
// manager creates a level it picks the theme from the level's number (LevelThemeSet::ForLevel) and
// sets the camera's sky gradient and fog colour and the world materials' colours (ground, road and
// its edges, decoration); nothing else changes, so it costs nothing per frame. A forced theme (a
// designer's --theme) is worn on every level instead.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "game/core/config/LevelThemeConfigs.h"
#include "game/core/level/LevelManager.h"

namespace content {

class LevelThemeLook final : public engine::Component {
 public:
  engine::Ref<game::LevelManager> levelManager;
  engine::Ref<engine::Camera> camera;
  game::LevelThemeSet themes;
  std::optional<std::string> forcedTheme;

  void OnCreate() override;
  // The theme the level numbered `levelNumber` wears (the forced one when set and known).
  const game::LevelThemeConfigs* ThemeFor(int levelNumber) const;
  void Apply(const game::LevelThemeConfigs& theme);

 private:
  engine::Subscription _created;
};

}  // namespace content
