/*
 * Decides whether a target lies in a flat rectangle ahead of a mount, using the thrower's current
 * range as its far edge.
 */
#include "game/elements/TurretMount.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/Turret.h"
#include "game/player/ProjectileThrower.h"

namespace game {

bool TurretMount::IsInShootZone(const engine::Transform& origin, const engine::vec3& targetPosition,
                                float detectNearDistance, float range, float detectOffset) {
  engine::vec3 position = origin.Position();
  position.y = 0.f;
  // Both heights are zero, so only ground distance counts. The scale takes part too: for an
  // unrotated mount scaled by 2, a target 10 world units ahead has a local z of 5.
  const glm::mat4 frame = engine::TRS(position, origin.Rotation(), origin.LossyScale());
  engine::vec3 target = targetPosition;
  target.y = 0.f;
  const engine::vec3 local = engine::vec3(glm::inverse(frame) * glm::vec4(target, 1.f));
  // The offset is a full width: 4 accepts x from -2 to 2.
  return local.z >= detectNearDistance && local.z <= range && std::abs(local.x) <= detectOffset * 0.5f;
}

bool TurretMount::IsTargetInShootRange(const engine::vec3& targetPosition) const {
  if (!turret || !turret->projectileThrower || !turret->projectileThrower->HasStats()) return false;
  const GameConfigs& configs = GameConfigs::Instance();
  return IsInShootZone(transform(), targetPosition, configs.EvolveTurretDetectNearDistance,
                       turret->projectileThrower->Stats().Range.FinalValue(), configs.EvolveTurretDetectOffset);
}

}  // namespace game
