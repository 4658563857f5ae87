#pragma once
// SkillController: adds the active sword's extra shots to every deflection of the main player.
//
// On each deflection, with a sword in hand: TripleShoot installs the triple shot, DoubleShoot the
// double shot; None, Critical and Ricochet install nothing, so the handler of an earlier sword stays
// in place. The installed handler then runs once per deflected projectile with its position and
// facing. Triple: two more shots turned 5 degrees either way about world up. Double: one more shot
// shifted along world x by a random sign x [0.4, 0.6]. Extra shots come from the player's thrower
// (GetFromPool, deflected from birth) and are never critical.
// The host must outlive the controller (both live on the main player).
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "game/player/ISkillHost.h"

namespace game {

class SkillController final : public engine::Component {
 public:
  bool IsInitialized() const { return _isInitialized; }
  void Initialize(ISkillHost& mainPlayerController);

  std::function<void(const engine::vec3& position, const engine::vec3& direction)> onProjectileDeflect;

  void OnDestroyed() override;

 private:
  void MainPlayer_OnProjectilesDeflected(std::span<Projectile* const> projectiles, int count);
  void TripleShoot(const engine::vec3& position, const engine::vec3& direction);
  void DoubleShoot(const engine::vec3& position, const engine::vec3& direction);

  bool _isInitialized = false;
  ISkillHost* _mainPlayerController = nullptr;
  ProjectileThrower* _projectileThrower = nullptr;
  engine::Subscription _deflectedSubscription;
};

}  // namespace game
