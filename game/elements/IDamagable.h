#pragma once
// IDamagable: anything with hit points that a hit can wear down (enemies, army crates, obstacles).
namespace game {

class IDamagable {
 public:
  virtual ~IDamagable() = default;
  virtual float MaxHealth() const = 0;
  virtual float CurrentHealth() const = 0;
  virtual void TakeDamage(float damage) = 0;
};

}  // namespace game
