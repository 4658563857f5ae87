/*
 * Runs a base value through a list of modifiers and tells listeners when the result changes.
 * Changes to the base or the list end in Recompute, which stores the result and raises the event.
 * Update lets modifiers expire, drops the killed ones and then recomputes, so a timed effect ends
 * in the same Update that finds it expired.
 */
#include "game/player/stats/ModifierValue.h"

#include <climits>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

namespace TarselGames::Utilities {

float ModifierValue::ModifierBase::ApplyModifier(float value) const {
  if (_killFlag) return value;
  return _operationType == Operation::Add ? _operationValue + value : _operationValue * value;
}

ModifierValue::TimedModifier::TimedModifier(Operation operation, std::optional<float> operationValue, float duration)
    : ModifierBase(operation, operationValue), _endTime(engine::Time::GameTime() + static_cast<double>(duration)) {}

void ModifierValue::TimedModifier::OnUpdate() {
  if (engine::Time::GameTime() >= _endTime) SetKillFlag();
}

int ModifierValue::FinalValueAsInt() const {
  const float floored = std::floor(_finalValue);
  if (std::isnan(floored)) return 0;
  // Converting a float outside the int range is undefined, so large values saturate. The limit is
  // written as 2^31 because float cannot hold INT_MAX exactly.
  if (floored >= 2147483648.f) return INT_MAX;
  if (floored < -2147483648.f) return INT_MIN;
  return static_cast<int>(floored);
}

void ModifierValue::SetBaseValue(float baseValue) {
  _baseValue = baseValue;
  Recompute();
}

std::shared_ptr<ModifierValue::StandardModifier> ModifierValue::AddModifier(Operation operation,
                                                                          std::optional<float> operationValue) {
  auto modifier = std::make_shared<StandardModifier>(operation, operationValue);
  _modifiers.push_back(modifier);
  // Listeners run inside this call, before the caller has received the handle.
  Recompute();
  return modifier;
}

std::shared_ptr<ModifierValue::TimedModifier> ModifierValue::AddTimedModifier(Operation operation,
                                                                            std::optional<float> operationValue,
                                                                            float duration) {
  auto modifier = std::make_shared<TimedModifier>(operation, operationValue, duration);
  _modifiers.push_back(modifier);
  Recompute();
  return modifier;
}

void ModifierValue::KillAllModifiers() {
  // Only the list is emptied; handles still held by callers do not get their kill flag set.
  _modifiers.clear();
  Recompute();
}

void ModifierValue::Update() {
  // A modifier's OnUpdate may reach back into this value: walk a snapshot.
  std::vector<std::shared_ptr<ModifierBase>> nested;
  // A nested call must not refill the vector that the outer loop is still walking.
  std::vector<std::shared_ptr<ModifierBase>>& snapshot = _updating ? nested : _updateSnapshot;
  snapshot.assign(_modifiers.begin(), _modifiers.end());
  const bool wasUpdating = _updating;
  _updating = true;
  for (const auto& modifier : snapshot) modifier->OnUpdate();
  _updating = wasUpdating;
  snapshot.clear();
  // Going backwards, an erase shifts only entries that were already checked.
  for (std::size_t i = _modifiers.size(); i-- > 0;)
    if (_modifiers[i]->KillFlag()) _modifiers.erase(_modifiers.begin() + static_cast<std::ptrdiff_t>(i));
  Recompute();
}

void ModifierValue::Recompute() {
  float value = _baseValue;
  for (const auto& modifier : _modifiers) value = modifier->ApplyModifier(value);
  // The comparison is with the last stored result, so small changes that were skipped add up until
  // they exceed the tolerance.
  if (engine::Approximately(value, _finalValue)) return;
  _finalValue = value;
  OnValueChanged.Invoke(value);
}

}  // namespace TarselGames::Utilities
