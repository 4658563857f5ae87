/*
 * Passes percentages on to a thrower's three stats, with one entry point per layer: base, upgrade
 * and gate. Each of them returns early for a null thrower or one without stats. The gate path
 * first asks the installed resolver which stat to touch.
 */
#include "game/elements/AttackerStats.h"

#include "game/player/ProjectileThrower.h"

namespace game {
namespace {
// A function-local static is built on first use, so a resolver can be installed even during static
// initialisation of another source file.
GateStatResolver& Resolver() {
  static GateStatResolver resolver;
  return resolver;
}
}  // namespace

void SetGateStatResolver(GateStatResolver resolver) { Resolver() = std::move(resolver); }

GateStat GateStatOf(const MathGateTypeBase* typeBase) {
  // Calling an empty std::function throws, so a missing resolver is answered here with None.
  if (!typeBase || !Resolver()) return GateStat::None;
  return Resolver()(typeBase);
}

namespace AttackerStats {

void SetBase(ProjectileThrower* thrower, float power, float rate, float range) {
  if (!thrower || !thrower->HasStats()) return;
  ProjectileThrowerStats& stats = thrower->Stats();
  stats.Power.SetBasePercent(power);
  stats.Rate.SetBasePercent(rate);
  stats.Range.SetBasePercent(range);
}

void SetUpgrade(ProjectileThrower* thrower, float power, float rate, float range) {
  if (!thrower || !thrower->HasStats()) return;
  ProjectileThrowerStats& stats = thrower->Stats();
  stats.Power.SetUpgradePercent(power);
  stats.Rate.SetUpgradePercent(rate);
  stats.Range.SetUpgradePercent(range);
}

void AddGate(ProjectileThrower* thrower, const MathGateTypeBase* typeBase, float gateFactor) {
  if (!thrower || !thrower->HasStats()) return;
  ProjectileThrowerStats& stats = thrower->Stats();
  switch (GateStatOf(typeBase)) {
    case GateStat::Power: stats.Power.SetMathGatePercent(gateFactor); break;
    case GateStat::Rate: stats.Rate.SetMathGatePercent(gateFactor); break;
    case GateStat::Range: stats.Range.SetMathGatePercent(gateFactor); break;
    case GateStat::None: break;
  }
}

}  // namespace AttackerStats
}  // namespace game
