/*
 * Turns each reported deflection into extra shots. Initialize subscribes to the host's deflection
 * event; the event handler picks a shot function from the active sword's skill, stores it in
 * onProjectileDeflect and runs it for each reported projectile. The shot functions then ask the
 * host's thrower for projectiles that are already deflected.
 */
#include "game/player/SkillController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/player/guns/GunDataVisual.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileThrower.h"

namespace game {

namespace {
const engine::vec3 kWorldUp(0.f, 1.f, 0.f);
constexpr float kTripleShotAngle = 5.f;
constexpr float kDoubleShotMinShift = 0.4f;
constexpr float kDoubleShotMaxShift = 0.6f;
}  // namespace

void SkillController::Initialize(ISkillHost& mainPlayerController) {
  _mainPlayerController = &mainPlayerController;
  // Fetched once, so a thrower the host switches to later is not picked up without another
  // Initialize.
  _projectileThrower = mainPlayerController.SkillProjectileThrower();
  _deflectedSubscription = mainPlayerController.OnProjectilesDeflected().Subscribe(
      [this](std::span<Projectile* const> projectiles, int count) {
        MainPlayer_OnProjectilesDeflected(projectiles, count);
      });
  _isInitialized = true;
}

void SkillController::MainPlayer_OnProjectilesDeflected(std::span<Projectile* const> projectiles, int count) {
  const GunDataVisual* sword = _mainPlayerController ? _mainPlayerController->ActiveSword() : nullptr;
  if (!sword) return;
  switch (sword->skill) {
    case Skills::TripleShoot:
      onProjectileDeflect = [this](const engine::vec3& p, const engine::vec3& d) { TripleShoot(p, d); };
      break;
    case Skills::DoubleShoot:
      onProjectileDeflect = [this](const engine::vec3& p, const engine::vec3& d) { DoubleShoot(p, d); };
      break;
    case Skills::None:
    case Skills::Critical:
    case Skills::Ricochet:
      break;  // the handler of an earlier sword stays
  }
  // Still empty when no sword so far has had a shot skill; calling an empty std::function would
  // throw.
  if (!onProjectileDeflect) return;
  // Bounded by both: a count of 3 with a span of 8 handles the first 3 entries. Null entries are
  // skipped.
  const int n = std::min(count, static_cast<int>(projectiles.size()));
  for (int i = 0; i < n; ++i)
    if (const Projectile* projectile = projectiles[static_cast<std::size_t>(i)])
      onProjectileDeflect(projectile->transform().Position(), projectile->transform().Forward());
}

void SkillController::TripleShoot(const engine::vec3& position, const engine::vec3& direction) {
  if (!_projectileThrower) return;
  // Turning by 5 degrees about up and then about down gives +5 and -5, a 10 degree fan centred on
  // the deflected projectile's facing.
  _projectileThrower->GetFromPool(position, engine::AngleAxis(kTripleShotAngle, kWorldUp) * direction, false);
  _projectileThrower->GetFromPool(position, engine::AngleAxis(kTripleShotAngle, -kWorldUp) * direction, false);
}

void SkillController::DoubleShoot(const engine::vec3& position, const engine::vec3& direction) {
  if (!_projectileThrower) return;
  engine::Random& random = engine::Random::Global();
  const float sign = static_cast<float>(random.Sign());
  const float shift = random.Range(kDoubleShotMinShift, kDoubleShotMaxShift);
  // With sign -1 and shift 0.5 the shot starts 0.5 lower on world x. The offset does not turn with
  // the direction, so a shot flying along x gets its twin ahead or behind, not beside it.
  _projectileThrower->GetFromPool(position + engine::vec3(sign * shift, 0.f, 0.f), direction, false);
}

// The stored handler and the subscription both capture this, so both are dropped with the
// component.
void SkillController::OnDestroyed() {
  onProjectileDeflect = nullptr;
  _deflectedSubscription.Reset();
}

}  // namespace game
