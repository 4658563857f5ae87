#pragma once
// LevelThemeConfigs: the look of a level theme. The sky (material and gradient colours) and, on top of
// it, the fog, the ground, the road with its edges and the roadside decoration's colours, so a level
// reads as a place of its own. Only the scene's looks read it; no gameplay code does.
// SkyboxMaterialChanged is an editing hook that does nothing at run time.
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/core/config/FieldTable.h"

namespace game {

class LevelThemeConfigs {
 public:
  std::string name;
  MaterialHandle skyboxMaterial;
  engine::vec4 skyboxColorTop{0.33f, 0.62f, 0.93f, 1.f};
  engine::vec4 skyboxColorBottom{0.80f, 0.90f, 0.98f, 1.f};
  // What the distance fades into; the sky's bottom colour keeps the horizon seamless.
  engine::vec4 fogColor{0.80f, 0.90f, 0.98f, 1.f};
  engine::vec4 groundColor{0.5f, 0.72f, 0.42f, 1.f};
  engine::vec4 roadColor{0.34f, 0.36f, 0.42f, 1.f};
  engine::vec4 roadEdgeColor{1.f};
  // Decoration parts by role: leaves and hedges, their second shade, trunks and posts, stones.
  engine::vec4 foliageColor{0.2f, 0.6f, 0.25f, 1.f};
  engine::vec4 foliageAltColor{0.12f, 0.45f, 0.28f, 1.f};
  engine::vec4 trunkColor{0.45f, 0.3f, 0.18f, 1.f};
  engine::vec4 stoneColor{0.55f, 0.55f, 0.58f, 1.f};

  void SkyboxMaterialChanged() {}

  static const FieldTable<LevelThemeConfigs>& Fields() {
    static const FieldTable<LevelThemeConfigs> table = {
        DR_FIELD(LevelThemeConfigs, name),
        DR_FIELD(LevelThemeConfigs, skyboxMaterial),
        DR_FIELD(LevelThemeConfigs, skyboxColorTop),
        DR_FIELD(LevelThemeConfigs, skyboxColorBottom),
        DR_FIELD(LevelThemeConfigs, fogColor),
        DR_FIELD(LevelThemeConfigs, groundColor),
        DR_FIELD(LevelThemeConfigs, roadColor),
        DR_FIELD(LevelThemeConfigs, roadEdgeColor),
        DR_FIELD(LevelThemeConfigs, foliageColor),
        DR_FIELD(LevelThemeConfigs, foliageAltColor),
        DR_FIELD(LevelThemeConfigs, trunkColor),
        DR_FIELD(LevelThemeConfigs, stoneColor),
    };
    return table;
  }
};

// The shipped themes and how the level number picks one: levels 1 to levelsPerTheme take the first
// theme, the next levelsPerTheme the second, and so on, starting again after the last theme.
struct LevelThemeSet {
  int levelsPerTheme = 1;
  std::vector<LevelThemeConfigs> themes;

  // The theme of a level number as players count them (1 is the first); none without themes.
  // Numbers below 1 count as 1.
  const LevelThemeConfigs* ForLevel(int levelNumber) const;
  // The theme named `name`, or none.
  const LevelThemeConfigs* Named(const std::string& name) const;
};

}  // namespace game
