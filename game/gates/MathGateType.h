#pragma once
// The gate types: which weapon stat a math gate changes (power, rate, range, or none for a generic
// gate), with its title, its effect multiplier (percent) and its frame material from the tuning.
//
// A sub gate names its type by class name ("PowerMathGateType", ...) and makes an instance with
// ReflectionUtilities::CreateInstanceFromTypeName<MathGateTypeBase> (see RegisterMathGateTypes).
// The tuning values are read when asked, so remote changes to the live GameConfigs apply to gates
// made before them.
#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace game {

class GameConfigs;

class MathGateTypeBase {
 public:
  virtual ~MathGateTypeBase() = default;
  virtual std::string Title() const = 0;
  virtual bool HideOperation() const = 0;
  virtual float EffectMultiplier() const = 0;
  virtual std::shared_ptr<engine::Material> BodyMaterial() const = 0;
};

class GenericMathGateType final : public MathGateTypeBase {
 public:
  std::string Title() const override { return {}; }
  bool HideOperation() const override { return false; }
  float EffectMultiplier() const override { return 0.f; }
  std::shared_ptr<engine::Material> BodyMaterial() const override { return nullptr; }
};

// A type whose title, effect multiplier and frame material are one stat's entries of the tuning.
class StatMathGateType : public MathGateTypeBase {
 public:
  using Multiplier = float GameConfigs::*;
  using BodyMaterialField = std::shared_ptr<engine::Material> GameConfigs::*;
  std::string Title() const override { return _title; }
  bool HideOperation() const override { return false; }
  float EffectMultiplier() const override;
  std::shared_ptr<engine::Material> BodyMaterial() const override;

 protected:
  StatMathGateType(const char* title, Multiplier multiplier, BodyMaterialField material)
      : _title(title), _multiplier(multiplier), _material(material) {}

 private:
  const char* _title;
  Multiplier _multiplier;
  BodyMaterialField _material;
};

class PowerMathGateType final : public StatMathGateType {
 public:
  PowerMathGateType();
};

class RangeMathGateType final : public StatMathGateType {
 public:
  RangeMathGateType();
};

class RateMathGateType final : public StatMathGateType {
 public:
  RateMathGateType();
};

// Registers the four types by name and tells the attackers which stat each changes. Runs at start-up;
// the sub gate calls it again before a lookup (idempotent), so the types are there even when the
// linker leaves nothing else of this file in a program.
void RegisterMathGateTypes();

// The class names a level may give a sub gate, in the order above.
inline constexpr const char* kMathGateTypeNames[] = {"GenericMathGateType", "PowerMathGateType", "RangeMathGateType",
                                                     "RateMathGateType"};

}  // namespace game
