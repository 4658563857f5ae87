#pragma once
// MineScatter: throws the small mine objects out of a broken army crate. Each mine is a clone of one
// of the templates, landing on the ground (height 0) behind the crate, within 20 degrees of world
// back, at a distance drawn from radiusMinMax. Its sequence, bound to the mine: scaled to 0.001 and
// switched on, then a jump to the landing point (height from jumpPowerMinMax, jumpCount hops,
// duration d from jumpDurationMinMax) together with a scale-up to 1 over d, then a pause from
// appendIntervalMinMax; at the end onLanded(mine) is called (the HUD flies it to its progress bar).
#include <functional>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Template.h"

namespace game {

struct MineScatter {
  std::vector<engine::ObjectTemplate> templates;
  int count = 3;
  engine::vec2 appendIntervalMinMax{0.1f, 0.2f};
  engine::vec2 jumpPowerMinMax{1.f, 2.f};
  engine::vec2 jumpDurationMinMax{0.4f, 0.6f};
  int jumpCount = 1;
  engine::vec2 radiusMinMax{1.f, 2.5f};

  // The landing point for a throw from `from`, given the two draws (v in 0..1, sign +-1) and r.
  static engine::vec3 LandingPoint(const engine::vec3& from, float v, int sign, float r);

  // Throws `count` mines (at least one) from `from` under `parent`; returns the mines thrown.
  std::vector<engine::SceneObject*> Throw(const engine::vec3& from, engine::SceneObject* parent,
                                          const std::function<void(engine::Transform&)>& onLanded) const;
};

}  // namespace game
