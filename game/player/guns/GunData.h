#pragma once
// GunData: one level of a gun, copied freely. levelIndex -1 marks an invalid record (no visual,
// no icon, zero percentages). The three derived values map each percentage onto the GameConfigs
// value range by p / GunStatMaxPercent clamped to [0, 1] (the minimum percent is not subtracted).
#include "engine/scene/Template.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/player/guns/GunType.h"

namespace game {

class GunDataVisual;

struct GunData {
  GunData() = default;
  GunData(GunType gunType, int levelIndex, engine::Template<GunDataVisual> gunDataVisualTemplate, float power,
          float rate, float range, int deflectCount);

  GunType gunType = GunType::None;
  int levelIndex = -1;
  engine::Template<GunDataVisual> gunDataVisualTemplate;
  engine::ui::SpriteId gunDataVisualIcon;
  float power = 0.f;
  float rate = 0.f;
  float range = 0.f;
  int deflectCount = 0;
  float powerDamage = 0.f;
  float rateProjectileCount = 0.f;
  float rangeDistance = 0.f;

  bool IsValid() const { return levelIndex >= 0; }
};

}  // namespace game
