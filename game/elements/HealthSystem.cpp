/*
 * Keeps a health value that stops at zero and reports each hit through one of two events.
 */
#include "game/elements/HealthSystem.h"

#include <algorithm>

#include "engine/core/MathUtil.h"

namespace game {

void HealthSystem::Initialize(float maxHealth) {
  _maxHealth = maxHealth;
  _currentHealth = maxHealth;
  _isInitialized = true;
}

void HealthSystem::TakeDamage(float damage) {
  _currentHealth = std::max(_currentHealth - damage, 0.f);
  // A tiny rounding remainder counts as death; 5 health hit for 7 is 0.
  if (engine::Approximately(_currentHealth, 0.f))
    OnBecomeDead.Invoke();
  else
    OnHealthDecreased.Invoke(_currentHealth, damage);
}

void HealthSystem::OnDestroyed() {
  OnHealthDecreased.Clear();
  OnBecomeDead.Clear();
}

}  // namespace game
