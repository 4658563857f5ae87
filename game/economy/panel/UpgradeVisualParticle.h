#pragma once
// UpgradeVisualParticle: the burst played on the player when an upgrade is bought.
// ModifyParticleWithColors(primary, secondary) tints every effect in `particles` with the primary
// colour: its start colour and every colour key of its colour-over-lifetime gradient, except those
// that are near white (red, green and blue all at least 0.97), so highlights stay white. The
// secondary colour is not used. Play() sets the root effect (entry 0) to destroy its object when it
// stops and plays it with its children.
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace game {

class UpgradeVisualParticle final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particles;

  static bool IsNearWhite(const engine::vec3& color);

  void ModifyParticleWithColors(const engine::vec4& primary, const engine::vec4& secondary);
  void Play();
};

}  // namespace game
