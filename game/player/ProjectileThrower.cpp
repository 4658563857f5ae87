/*
 * Projectiles leave here by two routes: Update, timed by the Rate stat, and GetFromPool, called
 * for one shot that is deflected from the start. Both grow an empty pool first and then take from
 * it, and the pool's get callback, PrepareTakenProjectile, places, loads and activates what is
 * handed out. Initialize has to run before either, since it supplies the spawn transform, the
 * stats and the pool they read. MakeWaiting stocks the pool by taking projectiles out through that
 * same callback and giving them back.
 */
#include "game/player/ProjectileThrower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/feedback/AudioManager.h"
#include "game/player/BulletToNumberConvertor.h"

namespace game {

void ProjectileThrower::Initialize(engine::Transform& spawnTransform, float projectileTravelSpeed) {
  _projectileSpawnTransform = &spawnTransform;
  _travelSpeed = projectileTravelSpeed;
  _stats = std::make_unique<ProjectileThrowerStats>();
  _lastShootTime = 0.0;
  // Zero makes the next PrefillForFire see a changed rate and size the new pool, even when the
  // stats equal the old ones.
  _prefilledRate = _prefilledRange = 0.f;
  if (_pool) _pool->Clear();  // projectiles of the old pool still in flight die on their own

  Projectile::Pool::Settings settings;
  settings.create = [this] { return CreateProjectile(); };
  settings.onGet = [this](Projectile* p) { PrepareTakenProjectile(*p); };
  settings.onRelease = [](Projectile* p) { p->sceneObject().SetActive(false); };
  settings.onDestroy = [](Projectile* p) { p->scene().Destroy(&p->sceneObject()); };
  settings.isDestroyed = [](Projectile* p) { return p->sceneObject().IsBeingDestroyed(); };
  settings.collectionCheck = collectionCheck;
  settings.defaultCapacity = static_cast<std::size_t>(std::max(0, defaultCapacity));
  settings.maxSize = static_cast<std::size_t>(std::max(1, maxCapacity));
  _pool = std::make_shared<Projectile::Pool>(std::move(settings));
  _isInitialized = true;
  // Comes last because making a projectile runs the callbacks above, which read the spawn
  // transform, the stats and _pool itself.
  FillPool();
}

void ProjectileThrower::FillPool() {
  // Made now, so that the first volley in play makes nothing.
  MakeWaiting(static_cast<std::size_t>(std::clamp(defaultCapacity, 0, std::max(1, maxCapacity))));
}

// Adds half of the pool's total count: 20 in all with none waiting gives 10 more, while a total of
// 1 halves to 0 and is raised to 1.
void ProjectileThrower::GrowPoolIfEmpty() {
  if (_pool->HasWaiting()) return;
  MakeWaiting(std::clamp<std::size_t>(_pool->CountAll() / 2, 1, _pool->MaxSize()));
}

// A shot lives range / speed seconds, and a deflected one about as long again on its way back:
// the pool holds what this rate keeps in the air with half of that second trip counted, made at
// once when the rate or range changes instead of one by one while firing.
void ProjectileThrower::PrefillForFire(float rate, float range) {
  if (rate == _prefilledRate && range == _prefilledRange) return;
  _prefilledRate = rate;
  _prefilledRange = range;
  if (!(_travelSpeed > 0.f) || !(range > 0.f)) return;
  // Rate 4, range 10 and speed 5 give 1.5 * 4 * 10 / 5 = 12 projectiles.
  const double inFlight = std::ceil(1.5 * static_cast<double>(rate) * range / _travelSpeed);
  // The 1e6 cap is applied before the cast, because converting a double too large for size_t is
  // undefined.
  const std::size_t wanted = std::min(static_cast<std::size_t>(std::min(inFlight, 1e6)), _pool->MaxSize());
  const std::size_t all = _pool->CountAll();
  // MakeWaiting's count has to include those already waiting: with 20 in all, 15 waiting and 30
  // wanted, it takes 25, of which 10 are new.
  if (all < wanted) MakeWaiting(_pool->CountInactive() + (wanted - all));
}

// Taken out and given straight back: `count` more wait in the pool (when none waited before).
void ProjectileThrower::MakeWaiting(std::size_t count) {
  // The whole batch is held before any goes back, otherwise Get could hand out the same projectile
  // again. A null from Get ends the batch early and keeps what was taken so far.
  std::vector<Projectile*> taken;
  taken.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    Projectile* projectile = _pool->Get();
    if (!projectile) break;
    taken.push_back(projectile);
  }
  for (Projectile* projectile : taken) _pool->Release(projectile);
}

// Until Initialize has set a spawn transform, the thrower's own position is used.
engine::vec3 ProjectileThrower::FireWorldPosition() const {
  return _projectileSpawnTransform ? _projectileSpawnTransform->TransformPoint(firePoint) : transform().Position();
}

engine::SceneObject* ProjectileThrower::ProjectileParent() const {
  engine::Transform* root = transform().Root();
  return root == &transform() ? nullptr : &root->sceneObject();
}

Projectile* ProjectileThrower::CreateProjectile() {
  if (!projectileTemplate) {
    engine::LogError(engine::Str("ProjectileThrower '", sceneObject().Name(), "' has no projectile template"));
    return nullptr;
  }
  Projectile* projectile = engine::Spawn(projectileTemplate, ProjectileParent(), FireWorldPosition(), engine::Identity());
  if (!projectile) return nullptr;
  projectile->sceneObject().SetLayer(TagsAndLayers::ProjectileLayerIndex());
  projectile->SetInitialized(true);
  projectile->SetAssignedPool(_pool);
  return projectile;
}

void ProjectileThrower::PrepareTakenProjectile(Projectile& projectile) {
  engine::Transform& t = projectile.transform();
  t.SetPosition(FireWorldPosition());
  t.SetLocalScale(engine::vec3(1.f));
  projectile.Prepare(_stats->Power.FinalValue(), _travelSpeed, _projectileSpawnTransform->Forward(),
                     _stats->Range.FinalValue(), deflectMode, false);
  projectile.sceneObject().SetActive(true);
}

// Neither reads _isActive nor touches the shot timer or OnShoot, so skill shots work while
// automatic fire is off and do not delay it.
Projectile* ProjectileThrower::GetFromPool(const engine::vec3& position, const engine::vec3& direction,
                                           bool hasCriticalImpact) {
  if (!_isInitialized || !_pool) return nullptr;
  GrowPoolIfEmpty();
  Projectile* projectile = _pool->Get();
  if (!projectile) return nullptr;
  // The get callback has already set this projectile up at the muzzle as an ordinary shot; its
  // position, critical flag and direction are replaced from here on.
  projectile->transform().SetPosition(position);
  projectile->transform().SetLocalScale(engine::vec3(1.f));
  projectile->Prepare(_stats->Power.FinalValue(), _travelSpeed, _projectileSpawnTransform->Forward(),
                      _stats->Range.FinalValue(), deflectMode, hasCriticalImpact);
  const bool asNumber = GameConfigs::Instance().ProjectileDeflectAsNumberModel;
  projectile->SetDeflected(direction, asNumber);
  if (BulletToNumberConvertor* convertor = BulletToNumberConvertor::Current())
    convertor->ConvertProjectileToNumber(*projectile);
  projectile->sceneObject().SetActive(true);
  return projectile;
}

void ProjectileThrower::Update() {
  if (!_isInitialized || !_isActive || !_pool) return;
  const float rate = _stats->Rate.FinalValue();
  if (!(rate > 0.f)) return;
  const double now = engine::Time::GameTime();
  // At rate 4 shots are at least 0.25 s apart. The timer restarts from the current time, so a long
  // frame is not made up for with extra shots.
  if (now - _lastShootTime < 1.0 / rate) return;
  PrefillForFire(rate, _stats->Range.FinalValue());
  GrowPoolIfEmpty();
  // The get callback has already launched the projectile, so only null matters here: it leaves the
  // shot time unchanged and the next frame tries again.
  if (!_pool->Get()) return;
  _lastShootTime = now;
  AudioManager::PlaySound(SoundID::Shoot, true, 1.f, false);
  OnShoot.Invoke();
}

void ProjectileThrower::OnDestroyed() {
  if (_pool) _pool->Clear();
  _pool.reset();
  if (_stats) _stats->ResetEvents();
  OnShoot.Clear();
}

}  // namespace game
