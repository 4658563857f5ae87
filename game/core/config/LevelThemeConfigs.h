#pragma once
// LevelThemeConfigs: the sky of a level theme (material and gradient colours). No gameplay code
// reads it yet; SkyboxMaterialChanged is an editing hook that does nothing at run time.
#include "engine/core/MathUtil.h"
#include "game/core/config/FieldTable.h"

namespace game {

class LevelThemeConfigs {
 public:
  MaterialHandle skyboxMaterial;
  engine::vec4 skyboxColorTop{1.f};
  engine::vec4 skyboxColorBottom{1.f};

  void SkyboxMaterialChanged() {}

  static const FieldTable<LevelThemeConfigs>& Fields() {
    static const FieldTable<LevelThemeConfigs> table = {
        DR_FIELD(LevelThemeConfigs, skyboxMaterial),
        DR_FIELD(LevelThemeConfigs, skyboxColorTop),
        DR_FIELD(LevelThemeConfigs, skyboxColorBottom),
    };
    return table;
  }
};

}  // namespace game
