/*
 * Connects a sub gate to the turret standing on it: starts the turret, aims it by the player's
 * position and forwards stats and visual level. It keeps no state of its own; the turret and its
 * thrower hold it all.
 */
#include "game/gates/MathGateSubTurret.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/AttackerStats.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretVisualController.h"
#include "game/gates/MathGateSub.h"
#include "game/player/ProjectileThrower.h"

namespace game {

void MathGateSubTurret::Initialize(Turret& turret) {
  turret.Initialize();
  turret.SetActiveState(true);
}

void MathGateSubTurret::SetGroundColor(Turret& turret, const engine::vec4& color) {
  turret.SetActiveTurretVisualGroundedMeshRendererColor(color);
}

// Works in the sub gate's own frame, so a turned gate needs no special case. A thrower without
// stats counts as out of range, which also guards the Stats() call below.
bool MathGateSubTurret::IsPlayerInRange(const MathGateSub& sub, Turret& turret, const engine::vec3& playerPosition) {
  ProjectileThrower* thrower = turret.projectileThrower;
  if (!thrower || !thrower->HasStats()) return false;
  const GameConfigs& configs = GameConfigs::Instance();
  const engine::vec3 local =
      sub.transform().InverseTransformPoint(engine::vec3(playerPosition.x, 0.f, playerPosition.z));
  // The player's side of the gate is negative local z, so the sign is flipped: z = -12 is 12
  // ahead. With a near distance of 3, a range of 15 and an offset of 4, the turret locks if x lies
  // within 2 either way.
  const float ahead = -local.z;
  return configs.MathGateTurretDetectNearDistance <= ahead &&
         thrower->Stats().Range.FinalValue() >= ahead &&
         std::fabs(local.x) <= configs.MathGateTurretDetectOffset * 0.5f;
}

// The lock is set again on each call in range, so it follows the player's latest position, and it
// is released on the first call out of range.
void MathGateSubTurret::TryShootMainPlayer(const MathGateSub& sub, Turret& turret, const engine::vec3& playerPosition) {
  if (IsPlayerInRange(sub, turret, playerPosition))
    turret.EnableLockToTarget(playerPosition);
  else
    turret.DisableLockToTarget();
}

void MathGateSubTurret::SetBaseStats(Turret& turret, float power, float rate, float range) {
  AttackerStats::SetBase(turret.projectileThrower, power, rate, range);
}

void MathGateSubTurret::SetUpgradeStats(Turret& turret, float power, float rate, float range) {
  AttackerStats::SetUpgrade(turret.projectileThrower, power, rate, range);
}

void MathGateSubTurret::AddGateStat(Turret& turret, const MathGateTypeBase* typeBase, float gateFactor) {
  AttackerStats::AddGate(turret.projectileThrower, typeBase, gateFactor);
}

void MathGateSubTurret::SetVisualLevel(Turret& turret, int level) {
  if (turret.turretVisualController) turret.turretVisualController->SetActiveVisualLevel(level);
}

}  // namespace game
