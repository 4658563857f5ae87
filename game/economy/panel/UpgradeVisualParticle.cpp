/*
 * Recolours a burst's particle effects in place, then starts them from the root effect; tint
 * first, play second.
 */
#include "game/economy/panel/UpgradeVisualParticle.h"

namespace game {

bool UpgradeVisualParticle::IsNearWhite(const engine::vec3& color) {
  constexpr float kWhite = 0.97f;
  return color.r >= kWhite && color.g >= kWhite && color.b >= kWhite;
}

void UpgradeVisualParticle::ModifyParticleWithColors(const engine::vec4& primary, const engine::vec4& /*secondary*/) {
  for (const auto& ref : particles) {
    engine::ParticleSystem* effect = ref.Get();
    if (!effect) continue;
    // The start colour also takes the primary's alpha, while the gradient keys below take only
    // red, green and blue. A colour of (1, 1, 0.9) is tinted, as one channel is under the limit.
    if (!IsNearWhite(engine::vec3(effect->startColor))) effect->startColor = primary;
    for (auto& key : effect->colorOverLifetime.colorKeys)
      if (!IsNearWhite(key.color)) key.color = engine::vec3(primary);
  }
}

void UpgradeVisualParticle::Play() {
  if (particles.empty()) return;
  engine::ParticleSystem* root = particles.front().Get();
  if (!root) return;
  root->stopAction = engine::StopAction::Destroy;
  root->Play(true);
}

}  // namespace game
