#pragma once
// MathGateSubTurret: what a math gate does with the turret standing on one of its sub gates:
// start it, tint it, lock it onto the player inside its lane and range, and hand it the weapon stats
// and visual level the level fans out.
//
// The player is in range of a sub gate's turret when, with the player's position flattened to the
// ground and taken into the sub gate's local space as (lx, ly, lz):
//   MathGateTurretDetectNearDistance <= -lz <= the thrower's Range final value, and
//   |lx| <= MathGateTurretDetectOffset / 2.
#include "engine/core/MathUtil.h"

namespace game {

class MathGateSub;
class MathGateTypeBase;
class Turret;

struct MathGateSubTurret {
  static void Initialize(Turret& turret);
  static void SetGroundColor(Turret& turret, const engine::vec4& color);
  static bool IsPlayerInRange(const MathGateSub& sub, Turret& turret, const engine::vec3& playerPosition);
  static void TryShootMainPlayer(const MathGateSub& sub, Turret& turret, const engine::vec3& playerPosition);
  static void SetBaseStats(Turret& turret, float power, float rate, float range);
  static void SetUpgradeStats(Turret& turret, float power, float rate, float range);
  // Adds `gateFactor` to the math gate percentage of the stat the type names; other types: nothing.
  static void AddGateStat(Turret& turret, const MathGateTypeBase* typeBase, float gateFactor);
  static void SetVisualLevel(Turret& turret, int level);
};

}  // namespace game
