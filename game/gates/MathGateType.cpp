#include "game/gates/MathGateType.h"

#include "game/core/GameConfigs.h"
#include "game/core/ReflectionUtilities.h"

namespace game {
namespace {
const TypeRegistrar<GenericMathGateType, MathGateTypeBase> kGeneric("GenericMathGateType");
const TypeRegistrar<PowerMathGateType, MathGateTypeBase> kPower("PowerMathGateType");
const TypeRegistrar<RangeMathGateType, MathGateTypeBase> kRange("RangeMathGateType");
const TypeRegistrar<RateMathGateType, MathGateTypeBase> kRate("RateMathGateType");
}  // namespace

float PowerMathGateType::EffectMultiplier() const { return GameConfigs::Instance().MathGatePowerEffectMultiplier; }
std::shared_ptr<engine::Material> PowerMathGateType::BodyMaterial() const {
  return GameConfigs::Instance().MathGatePowerBodyMaterial;
}

float RangeMathGateType::EffectMultiplier() const { return GameConfigs::Instance().MathGateRangeEffectMultiplier; }
std::shared_ptr<engine::Material> RangeMathGateType::BodyMaterial() const {
  return GameConfigs::Instance().MathGateRangeBodyMaterial;
}

float RateMathGateType::EffectMultiplier() const { return GameConfigs::Instance().MathGateRateEffectMultiplier; }
std::shared_ptr<engine::Material> RateMathGateType::BodyMaterial() const {
  return GameConfigs::Instance().MathGateRateBodyMaterial;
}

}  // namespace game
