/*
 * Turns three added percentages into one weapon value. Each setter stores its share and goes
 * through Recompute, so the derived fields change together before listeners are called.
 */
#include "game/player/stats/GameplayElementStat.h"

#include <algorithm>
#include <cmath>

namespace game {

GameplayElementStat::GameplayElementStat(float minValue, float maxValue, float minPercent, float maxPercent)
    : _minPercent(minPercent), _maxPercent(maxPercent), _minValue(minValue), _maxValue(maxValue) {
  Recompute(true);
}

void GameplayElementStat::SetBasePercent(float percent) {
  _basePercent = percent;
  Recompute(false);
}

void GameplayElementStat::SetUpgradePercent(float percent) {
  _upgradePercent = percent;
  Recompute(false);
}

void GameplayElementStat::SetMathGatePercent(float percent) {
  _mathGatePercent += percent;
  Recompute(false);
}

void GameplayElementStat::ResetModifiers(bool isSilent) { Recompute(isSilent); }

void GameplayElementStat::Recompute(bool isSilent) {
  const float sum = _basePercent + _upgradePercent + _mathGatePercent;
  _finalPercent = sum < _minPercent ? _minPercent : (sum > _maxPercent ? _maxPercent : sum);
  float t = (_finalPercent - _minPercent) / (_maxPercent - _minPercent);
  // Equal percent limits make this 0/0, and clamp would let the NaN through.
  t = std::isnan(t) ? 0.f : std::clamp(t, 0.f, 1.f);
  _finalPercentNormalized = t;
  // With limits 0 to 200 and values 10 to 30, a sum of 50 gives t 0.25 and 15. The flat amount is
  // added after clamping, so it can leave the value range.
  _finalValue = _forceFinalValueManipulation + _minValue + (_maxValue - _minValue) * t;
  if (!isSilent) OnValueChanged.Invoke(*this);
}

}  // namespace game
