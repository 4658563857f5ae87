#pragma once
// PreEndingRoadBreakable: one block of the pre-ending grid. It carries a turret on top, shows its
// health as a number and hides a money pile inside. Deflected shots (damage already rounded to a
// whole number) wear it down and sink it into the road; at zero health it releases its pile, plays
// its destroy effect, raises OnPreEndingRoadBreakableKilled once and removes itself. The block's
// trigger box is on the "PreEndingBreakable" layer: the player running into it dies.
//
// - Initialize(health, moneyReward): health shown, turret initialised and switched on, the trigger
//   box added when the object has none, the pile initialised inactive at scale 0.
// - TakeDamage(damage): ignored once the health is at or below zero. Each hit sinks the body to
//   (health / max) of its height below its start, the turret with it, over 0.15 s.
// - Its size (objectWidth, objectLength, objectHeight) lays out the grid; a template carries the
//   same numbers as its Dimensions record so the road can read them without spawning.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenTypes.h"
#include "game/player/seams/IProjectileHitTarget.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class PreEndingRoadCollectable;
class Turret;

class PreEndingRoadBreakable final : public engine::Component, public IProjectileHitTarget {
 public:
  static constexpr std::string_view TweenerIdKey = "BreakableFall";

  // The size a template of blocks carries as its data record.
  struct Dimensions {
    float objectWidth = 1.f;
    float objectLength = 1.f;
    float objectHeight = 1.f;
  };

  engine::Text3D* healthText = nullptr;
  engine::ParticleSystem* destroyParticle = nullptr;
  PreEndingRoadCollectable* finishRoadCollectable = nullptr;
  engine::MeshRenderer* breakableRenderer = nullptr;
  Turret* turret = nullptr;  // required
  float objectWidth = 1.f;
  float objectLength = 1.f;
  float objectHeight = 1.f;

  bool IsInitialized() const { return _isInitialized; }
  int CurrentHealth() const { return _currentHealth; }
  int MaxHealth() const { return _maxHealth; }
  float MoneyReward() const { return _moneyReward; }

  void Initialize(int health, float moneyReward);
  void TakeDamage(int damage);

  ProjectileHitTargetKind HitTargetKind() const override { return ProjectileHitTargetKind::PreEndingBreakable; }
  void OnProjectileHit(const engine::vec3& projectilePosition, float damage) override;

  engine::Event<PreEndingRoadBreakable&> OnPreEndingRoadBreakableKilled;

  void OnDestroyed() override;

 private:
  engine::tween::TweenId FallTweenId() const;
  void AddTriggerIfMissing();
  void DestroyBreakable();

  bool _isInitialized = false;
  bool _isDestroyed = false;
  int _currentHealth = 0;
  int _maxHealth = 0;
  float _moneyReward = 0.f;
  float _rendererBoundingBoxHeight = 0.f;
  float _turretStartupLocalHeight = 0.f;
};

}  // namespace game
