#pragma once
// TagsAndLayers: the tag and the physics layer names of the game, with the index the engine
// resolves for each name (resolved once, on first use).
//
// The game owns its layer table (Default 0, UI 1, MathGate 2, Obstacle 3, MainPlayer 4, Enemy 5,
// ProjectileBlocker 6, PreEndingBreakable 7, MiniGameItem 8, Projectile 9, SwordGate 10,
// EvolveTurret 11): RegisterLayers hands it to the engine. Start-up calls it; the index getters call
// it too, so an index asked for before start-up is still right. Calling it again changes nothing.
#include <string_view>

namespace game {

class TagsAndLayers {
 public:
  static constexpr std::string_view MainCameraTag = "MainCamera";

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

  static void RegisterLayers();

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
