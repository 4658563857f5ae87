#include "game/gates/MathGateSubTurret.h"

// Filled in with the turret itself.
namespace game {
void MathGateSubTurret::Initialize(Turret&) {}
void MathGateSubTurret::SetGroundColor(Turret&, const engine::vec4&) {}
bool MathGateSubTurret::IsPlayerInRange(const MathGateSub&, const Turret&, const engine::vec3&) { return false; }
void MathGateSubTurret::TryShootMainPlayer(const MathGateSub&, Turret&, const engine::vec3&) {}
void MathGateSubTurret::SetBaseStats(Turret&, float, float, float) {}
void MathGateSubTurret::SetUpgradeStats(Turret&, float, float, float) {}
void MathGateSubTurret::AddGateStat(Turret&, const MathGateTypeBase*, float) {}
void MathGateSubTurret::SetVisualLevel(Turret&, int) {}
}  // namespace game
