/*
 * Ties each gate type to its class name, to the weapon stat it changes and to its tuning entries.
 * Register hands the classes to the reflection registry and installs the resolver that turns a
 * gate type into a GateStat. The stat types differ only in the title and the two member pointers
 * their constructors pass up; StatMathGateType applies those pointers to GameConfigs on each call.
 */
#include "game/gates/MathGateType.h"

#include "game/core/config/GameConfigs.h"
#include "game/elements/AttackerStats.h"
#include "game/core/config/ReflectionUtilities.h"

namespace game {
namespace {
// Attackers learn which stat a gate changes from the gate types themselves.
GateStat StatOfGateType(const MathGateTypeBase* type) {
  // A null type fails each cast and so gives None, as does GenericMathGateType.
  if (dynamic_cast<const PowerMathGateType*>(type)) return GateStat::Power;
  if (dynamic_cast<const RateMathGateType*>(type)) return GateStat::Rate;
  if (dynamic_cast<const RangeMathGateType*>(type)) return GateStat::Range;
  return GateStat::None;
}

bool Register() {
  ReflectionUtilities::Register<GenericMathGateType, MathGateTypeBase>("GenericMathGateType");
  ReflectionUtilities::Register<PowerMathGateType, MathGateTypeBase>("PowerMathGateType");
  ReflectionUtilities::Register<RangeMathGateType, MathGateTypeBase>("RangeMathGateType");
  ReflectionUtilities::Register<RateMathGateType, MathGateTypeBase>("RateMathGateType");
  SetGateStatResolver(StatOfGateType);
  return true;
}

// Registered at start-up too, so a lookup by name finds them before any gate is made.
const bool kRegistered = Register();
}  // namespace

void RegisterMathGateTypes() {
  // The local static limits this function to one Register call however often it is called;
  // kRegistered accounts for a separate one.
  static const bool once = Register();
  (void)once;
  (void)kRegistered;
}

float StatMathGateType::EffectMultiplier() const { return GameConfigs::Instance().*_multiplier; }
std::shared_ptr<engine::Material> StatMathGateType::BodyMaterial() const { return GameConfigs::Instance().*_material; }

PowerMathGateType::PowerMathGateType()
    : StatMathGateType("Power", &GameConfigs::MathGatePowerEffectMultiplier, &GameConfigs::MathGatePowerBodyMaterial) {}
RangeMathGateType::RangeMathGateType()
    : StatMathGateType("Range", &GameConfigs::MathGateRangeEffectMultiplier, &GameConfigs::MathGateRangeBodyMaterial) {}
RateMathGateType::RateMathGateType()
    : StatMathGateType("Rate", &GameConfigs::MathGateRateEffectMultiplier, &GameConfigs::MathGateRateBodyMaterial) {}

}  // namespace game
