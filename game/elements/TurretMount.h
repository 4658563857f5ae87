#pragma once
// TurretMount: a level element of the turret manager that carries one turret and tests its own
// shooting zone: the evolve turrets with their army crates, and the plain road turret.
//
// The manager initialises each mount once (Initialize, then SetActiveState(true)), revalidates it on
// a level refresh, asks IsTargetInShootRange on every distance update and listens to
// OnArmyCrateDestroyed(evolveValue). Subscribers are dropped on destruction.
//
// Shooting zone: the target, with its height set to 0, taken into the frame of the mount (its world
// position at height 0, its world rotation and scale): inside when detectNearDistance <= z <= the
// thrower's Range and |x| <= detectOffset / 2 (EvolveTurretDetectNearDistance and
// EvolveTurretDetectOffset unless a mount says otherwise). Distances are in the mount's scaled units.
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace game {

class Turret;

class TurretMount : public engine::Component {
 public:
  Turret* turret = nullptr;

  virtual void Initialize() = 0;
  virtual void SetActiveState(bool isActive) = 0;
  // Places the mount on the road again (and whatever else its settings drive).
  virtual void Revalidate() = 0;
  virtual bool IsTargetInShootRange(const engine::vec3& targetPosition) const;

  engine::Event<float> OnArmyCrateDestroyed;

  void OnDestroyed() override { OnArmyCrateDestroyed.Clear(); }

  // The zone test above for any transform and zone size.
  static bool IsInShootZone(const engine::Transform& origin, const engine::vec3& targetPosition,
                            float detectNearDistance, float range, float detectOffset);
};

}  // namespace game
