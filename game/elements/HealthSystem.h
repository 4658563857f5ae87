#pragma once
// HealthSystem: hit points of a destructible level element.
//
// - Initialize(maxHealth) fills both MaxHealth and CurrentHealth (again to refill).
// - TakeDamage(damage): CurrentHealth = max(CurrentHealth - damage, 0); at zero OnBecomeDead is
//   raised, otherwise OnHealthDecreased(currentHealth, damage). There is no guard against repeated
//   deaths: every hit at zero raises OnBecomeDead again, so owners switch off the collider that
//   takes hits when they die.
// - Subscribers of both events are dropped on destruction.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/elements/IDamagable.h"

namespace game {

class HealthSystem : public engine::Component, public IDamagable {
 public:
  bool IsInitialized() const { return _isInitialized; }
  float MaxHealth() const override { return _maxHealth; }
  float CurrentHealth() const override { return _currentHealth; }

  void Initialize(float maxHealth);
  void TakeDamage(float damage) override;

  engine::Event<float, float> OnHealthDecreased;  // (currentHealth, damage)
  engine::Event<> OnBecomeDead;

  void OnDestroyed() override;

 private:
  bool _isInitialized = false;
  float _maxHealth = 0.f;
  float _currentHealth = 0.f;
};

}  // namespace game
