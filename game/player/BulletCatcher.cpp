/*
 * Finds projectiles near the player with a sphere query and passes the fresh ones to the
 * deflector. Initialize must run first, since it builds the layer mask; until then the work method
 * returns 0. Both arrays are members reused by each query.
 */
#include "game/player/BulletCatcher.h"

#include "engine/physics/Physics.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/player/BulletDeflector.h"
#include "game/player/Projectile.h"

namespace game {

void BulletCatcher::Initialize() {
  _catchedColliders.fill(nullptr);
  _catchedProjectiles.fill(nullptr);
  const int layer = TagsAndLayers::ProjectileLayerIndex();
  // A negative index means the layer was not found; the mask is then empty, as shifting by a
  // negative amount would be undefined.
  _layerMask = layer >= 0 ? engine::LayerMask::Bit(layer) : 0u;
  _isInitialized = true;
}

int BulletCatcher::PerformBulletCatchWork() {
  if (!_isInitialized) return 0;
  const engine::vec3 center = transform().TransformPoint(localSpacePosition);
  const int found = engine::Physics::OverlapSphere(center, detectRadius, _catchedColliders, _layerMask,
                                                   engine::QueryTriggers::Collide);
  if (found <= 0) return 0;
  _catchedProjectiles.fill(nullptr);
  int count = 0;
  for (int i = 0; i < found; ++i) {
    auto* projectile = _catchedColliders[static_cast<std::size_t>(i)]->GetComponent<Projectile>();
    // Packs the catches to the front: a deflected projectile in slot 0 and a new one in slot 1
    // give count 1 with the new one at index 0.
    if (projectile && !projectile->IsDeflected()) _catchedProjectiles[static_cast<std::size_t>(count++)] = projectile;
  }
  if (count > 0 && bulletDeflector) bulletDeflector->Deflect(_catchedProjectiles, count);
  return count;
}

}  // namespace game
