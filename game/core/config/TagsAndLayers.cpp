/*
 * Fills the engine's physics layer table from a fixed list of names, turns off two kinds of
 * projectile contact, and defines one index getter per layer through a macro. Each getter runs the
 * registration before its first name lookup and keeps the result in a function-local static, so
 * later calls only read it.
 */
#include "game/core/config/TagsAndLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace game {

void TagsAndLayers::RegisterLayers() {
  // The position in this list is the layer index: Obstacle, fourth here, becomes layer 3. Moving
  // or inserting a name shifts the layers after it.
  const std::string_view names[] = {DefaultLayerName,   UILayerName,
                                    MathGateLayerName,  ObstacleLayerName,
                                    MainPlayerLayerName, EnemyLayerName,
                                    ProjectileBlockerLayerName, PreEndingBreakableLayerName,
                                    MiniGameItemLayerName, ProjectileLayerName,
                                    SwordGateLayerName, EvolveTurretLayerName};
  int layer = 0;
  for (std::string_view name : names) engine::LayerMask::SetLayerName(layer++, name);
  // Projectiles find what they hit by sweeping, and are caught by the catcher's own query: their
  // colliders start no contacts with the runner or with each other (hundreds fly near the runner).
  const int projectile = engine::LayerMask::NameToLayer(ProjectileLayerName);
  engine::Physics::IgnoreLayerCollision(projectile, projectile);
  engine::Physics::IgnoreLayerCollision(projectile, engine::LayerMask::NameToLayer(MainPlayerLayerName));
}

// The comma operator completes RegisterLayers before NameToLayer runs, so the name is already in
// the table when it is looked up.
#define DR_LAYER_INDEX(Layer)                                                          \
  int TagsAndLayers::Layer##LayerIndex() {                                             \
    static const int index = (RegisterLayers(), engine::LayerMask::NameToLayer(Layer##LayerName)); \
    return index;                                                                      \
  }
DR_LAYER_INDEX(Default)
DR_LAYER_INDEX(UI)
DR_LAYER_INDEX(MathGate)
DR_LAYER_INDEX(Obstacle)
DR_LAYER_INDEX(MainPlayer)
DR_LAYER_INDEX(Enemy)
DR_LAYER_INDEX(ProjectileBlocker)
DR_LAYER_INDEX(PreEndingBreakable)
DR_LAYER_INDEX(MiniGameItem)
DR_LAYER_INDEX(Projectile)
DR_LAYER_INDEX(SwordGate)
DR_LAYER_INDEX(EvolveTurret)
#undef DR_LAYER_INDEX

}  // namespace game
