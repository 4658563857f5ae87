#pragma once
// GameplayElementStat: a weapon stat (damage, shots per second or range) made of three additive
// percentages (base from the gun level, upgrade, math gates) mapped onto [MinValue, MaxValue].
//
// FinalPercent = clamp(Base + Upgrade + MathGate, MinPercent, MaxPercent); FinalPercentNormalized is
// its place in the percent range (0 when the range is empty); FinalValue = ForceFinalValueManipulation
// + MinValue + (MaxValue - MinValue) * normalized.
// - Construction computes once, silently. SetBasePercent and SetUpgradePercent replace their
//   percentage, SetMathGatePercent adds to its own (gates accumulate); each recomputes and raises
//   OnValueChanged(*this), even when nothing changed.
// - SetForceFinalValueModificationValue only stores the flat amount: it shows at the next
//   recomputation. ResetModifiers recomputes from the current percentages (nothing is zeroed).
#include "engine/core/Event.h"

namespace game {

class GameplayElementStat {
 public:
  GameplayElementStat(float minValue, float maxValue, float minPercent, float maxPercent);
  GameplayElementStat(const GameplayElementStat&) = delete;
  GameplayElementStat& operator=(const GameplayElementStat&) = delete;

  float BasePercent() const { return _basePercent; }
  float UpgradePercent() const { return _upgradePercent; }
  float MathGatePercent() const { return _mathGatePercent; }
  float FinalPercent() const { return _finalPercent; }
  float FinalPercentNormalized() const { return _finalPercentNormalized; }
  float MinPercent() const { return _minPercent; }
  float MaxPercent() const { return _maxPercent; }
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  float FinalValue() const { return _finalValue; }
  float ForceFinalValueManipulation() const { return _forceFinalValueManipulation; }

  void SetBasePercent(float percent);
  void SetUpgradePercent(float percent);
  void SetMathGatePercent(float percent);
  void ResetModifiers(bool isSilent);
  void SetForceFinalValueModificationValue(float value) { _forceFinalValueManipulation = value; }
  void ResetEvents() { OnValueChanged.Clear(); }

  engine::Event<const GameplayElementStat&> OnValueChanged;

 private:
  void Recompute(bool isSilent);

  float _basePercent = 0.f;
  float _upgradePercent = 0.f;
  float _mathGatePercent = 0.f;
  float _finalPercent = 0.f;
  float _finalPercentNormalized = 0.f;
  float _minPercent;
  float _maxPercent;
  float _minValue;
  float _maxValue;
  float _finalValue = 0.f;
  float _forceFinalValueManipulation = 0.f;
};

}  // namespace game
