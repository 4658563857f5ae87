/*
 * Pairs each of the twelve physics layer names with an accessor for its index, next to the one tag
 * name. The names are compile-time constants, while the index is known only at run time and so
 * comes from a function.
 */
#pragma once
// TagsAndLayers: the tag and the physics layer names of the game, with the index the engine
// resolves for each name (resolved once, on first use).
#include <string_view>

namespace game {

class TagsAndLayers {
 public:
  // A tag, not a layer, so it has no index accessor.
  static constexpr std::string_view MainCameraTag = "MainCamera";

  // The index is looked up by this text, so the spelling must match the engine's layer of that
  // name; a new layer needs a name here and an accessor below.
  static constexpr std::string_view DefaultLayerName = "Default";
  static constexpr std::string_view UILayerName = "UI";
  static constexpr std::string_view MathGateLayerName = "MathGate";
  static constexpr std::string_view ObstacleLayerName = "Obstacle";
  static constexpr std::string_view MainPlayerLayerName = "MainPlayer";
  static constexpr std::string_view EnemyLayerName = "Enemy";
  static constexpr std::string_view ProjectileBlockerLayerName = "ProjectileBlocker";
  static constexpr std::string_view PreEndingBreakableLayerName = "PreEndingBreakable";
  static constexpr std::string_view MiniGameItemLayerName = "MiniGameItem";
  static constexpr std::string_view ProjectileLayerName = "Projectile";
  static constexpr std::string_view SwordGateLayerName = "SwordGate";
  static constexpr std::string_view EvolveTurretLayerName = "EvolveTurret";

  static int DefaultLayerIndex();
  static int UILayerIndex();
  static int MathGateLayerIndex();
  static int ObstacleLayerIndex();
  static int MainPlayerLayerIndex();
  static int EnemyLayerIndex();
  static int ProjectileBlockerLayerIndex();
  static int PreEndingBreakableLayerIndex();
  static int MiniGameItemLayerIndex();
  static int ProjectileLayerIndex();
  static int SwordGateLayerIndex();
  static int EvolveTurretLayerIndex();
};

}  // namespace game
