#pragma once
// AttackerStats: how an attacker container hands the weapon stats to one of its throwers.
//
// - Base and upgrade percentages go to Power, Rate and Range together.
// - A math gate changes the one stat its type names (power, rate or range); any other type, or
//   none, changes nothing. Which stat a gate type names is answered by GateStatOf, which the gate
//   types install with SetGateStatResolver; until one is installed every type reads as None.
// - A thrower that has not been initialised yet has no stats: it is skipped (it starts with fresh
//   stats when it is initialised, and its owner writes them then).
#include <functional>

namespace game {

class MathGateTypeBase;
class ProjectileThrower;

enum class GateStat { None = 0, Power = 1, Rate = 2, Range = 3 };

using GateStatResolver = std::function<GateStat(const MathGateTypeBase*)>;
void SetGateStatResolver(GateStatResolver resolver);
GateStat GateStatOf(const MathGateTypeBase* typeBase);

namespace AttackerStats {
void SetBase(ProjectileThrower* thrower, float power, float rate, float range);
void SetUpgrade(ProjectileThrower* thrower, float power, float rate, float range);
void AddGate(ProjectileThrower* thrower, const MathGateTypeBase* typeBase, float gateFactor);
}  // namespace AttackerStats

}  // namespace game
