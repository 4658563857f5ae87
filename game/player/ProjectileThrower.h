#pragma once
// ProjectileThrower: fires pooled projectiles from a muzzle along its spawn transform's forward axis.
//
// - Initialize(spawnTransform, travelSpeed) builds fresh Stats (all percentages 0) and a fresh pool
//   every time, filled with defaultCapacity projectiles waiting (so shooting makes none until more
//   than that are in flight); an owner that initialises again writes its percentages again. Projectiles made by
//   the pool's predecessor keep flying and are destroyed when they die.
// - Automatic fire sizes the pool for its rate whenever the rate or range changes: enough for the
//   projectiles that rate keeps in the air (range / speed seconds each, plus half a return trip),
//   at most maxCapacity. A shot that still finds none waiting first grows the pool by half of what
//   it holds (at least one, at most maxCapacity waiting), so a thrower busier than that makes
//   projectiles in a few batches, not one in every frame.
// - Automatic fire (initialized and active): one projectile when game time - last shot >= 1 / Rate,
//   at most one per frame, then OnShoot.
// - GetFromPool fires one already deflected projectile (skill shots) in a given direction.
// - Projectiles are made under the root of the thrower's hierarchy (the level it stands in), or at the
//   scene root when the thrower's own object is that root, so they never ride on a moving shooter and
//   they go with the level. When the thrower goes, its pool destroys the projectiles waiting in it;
//   the ones in flight fly on and are destroyed when they die.
// - The spawn transform must outlive the thrower (it is the owner's own transform or a child of it).
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileThrowerStats.h"

namespace game {

class ProjectileThrower final : public engine::Component {
 public:
  engine::Template<Projectile> projectileTemplate;
  engine::vec3 firePoint{0.f};  // muzzle, in the spawn transform's local space
  Projectile::DeflectMode deflectMode = Projectile::DeflectMode::Mirror;
  bool collectionCheck = true;
  int defaultCapacity = 20;
  int maxCapacity = 50;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  ProjectileThrowerStats& Stats() { return *_stats; }
  bool HasStats() const { return _stats != nullptr; }
  const std::shared_ptr<Projectile::Pool>& GetPool() const { return _pool; }
  float TravelSpeed() const { return _travelSpeed; }

  void Initialize(engine::Transform& spawnTransform, float projectileTravelSpeed);
  void SetActiveState(bool isActive) { _isActive = isActive; }
  // One deflected projectile at `position` flying along `direction`; null when none could be made.
  Projectile* GetFromPool(const engine::vec3& position, const engine::vec3& direction, bool hasCriticalImpact);
  // The muzzle in world space.
  engine::vec3 FireWorldPosition() const;

  engine::Event<> OnShoot;

  void Update() override;
  void OnDestroyed() override;

 private:
  Projectile* CreateProjectile();
  void PrepareTakenProjectile(Projectile& projectile);
  void ReleaseProjectile(Projectile& projectile);
  void FillPool();
  void GrowPoolIfEmpty();
  void PrefillForFire(float rate, float range);
  void MakeWaiting(std::size_t count);
  engine::SceneObject* ProjectileParent() const;

  bool _isInitialized = false;
  bool _isActive = false;
  std::unique_ptr<ProjectileThrowerStats> _stats;
  std::shared_ptr<Projectile::Pool> _pool;
  double _lastShootTime = 0.0;
  engine::Transform* _projectileSpawnTransform = nullptr;
  float _travelSpeed = 0.f;
  float _prefilledRate = 0.f, _prefilledRange = 0.f;  // what the pool was last sized for
};

}  // namespace game
