/*
 * Swings a pointer between two extremes and turns its angle into a reward multiplier. Update
 * advances the swing time, sets the rotation from it, then reads the angle back and raises the
 * event if the value changed. Initialize leaves the swing paused, so it moves only after
 * SetPauseState(false).
 */
#include "game/ui/RewardedMoneyMultiplierWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

float RewardedMoneyMultiplierWidget::ValueAt(std::size_t index) const {
  if (multiplierValues.empty()) return 1.f;
  // A short list repeats its last entry: with values 2 and 3, index 2 gives 3.
  return multiplierValues[std::min(index, multiplierValues.size() - 1)];
}

float RewardedMoneyMultiplierWidget::MultiplierForAngle(float degrees) const {
  // Folds the angle to its distance from zero, 0 to 180, so both sides of the dial count alike:
  // -30 becomes 330, then 30.
  float a = std::fmod(degrees, 360.f);
  if (a < 0.f) a += 360.f;
  if (a > 180.f) a = std::fabs(a - 360.f);
  // The first limit that holds the angle wins, so limits must ascend. With 10, 30 and 60, an angle
  // of 30 takes value 1; beyond 60 it takes value 2.
  for (std::size_t i = 0; i < 3 && i < angleLimits.size(); ++i)
    if (a <= angleLimits[i]) return ValueAt(i);
  return ValueAt(2);
}

float RewardedMoneyMultiplierWidget::SwingAngle(float seconds) const {
  // The floor keeps a zero duration from dividing by zero.
  const float half = std::max(pointerRotateDuration * 0.5f, 1e-4f);
  const float phase = std::fmod(seconds, 2.f * half);
  const bool back = phase >= half;
  const float t = engine::EaseValue(engine::Ease::InOutQuad, (back ? phase - half : phase) / half);
  // The first half runs from plus to minus the maximum, the second returns. With a 2 s duration
  // and a maximum of 60: 60 at 0 s, 0 at 0.5 s, -60 at 1 s, 0 at 1.5 s.
  const float from = back ? -pointerMaxRotateAngle : pointerMaxRotateAngle;
  return from + (-from - from) * t;
}

void RewardedMoneyMultiplierWidget::Initialize() {
  _swingTime = 0.f;
  if (engine::SceneObject* pointer = pointerRotateTransform.Get())
    pointer->transform().SetLocalEulerAngles({0.f, 0.f, SwingAngle(0.f)});
  _paused = true;
  WriteBarTexts();
  _isInitialized = true;
  EvaluateMultiplier();
}

void RewardedMoneyMultiplierWidget::WriteBarTexts() {
  const auto format = [this](std::size_t i) { return GenericUtilities::GetSingleDigitSafeFormatString(ValueAt(i)); };
  // Index 0 is the centre and 2 the outer edge, mirrored to match the folded angle.
  const std::string outer = "x" + format(2), inner = "x" + format(1), centre = format(0);
  const std::string texts[5] = {outer, inner, centre, inner, outer};
  for (std::size_t i = 0; i < multiplierTexts.size(); ++i)
    if (engine::ui::Text* text = multiplierTexts[i].Get()) text->SetText(texts[i]);
}

void RewardedMoneyMultiplierWidget::SetPauseState(bool isPaused) {
  if (!_isInitialized) return;
  // Pausing only stops the swing time, so the pointer resumes where it stood.
  _paused = isPaused;
}

void RewardedMoneyMultiplierWidget::EvaluateMultiplier() {
  if (!_isInitialized) return;
  engine::SceneObject* pointer = pointerRotateTransform.Get();
  const float value = MultiplierForAngle(pointer ? pointer->transform().LocalEulerAngles().z : 0.f);
  if (engine::Approximately(value, _currentMultiplierValue)) return;
  _currentMultiplierValue = value;
  OnCurrentMultiplierValueChanged.Invoke(value);
}

void RewardedMoneyMultiplierWidget::Update() {
  if (!_isInitialized) return;
  if (!_paused) {
    _swingTime += engine::Time::DeltaTime();
    if (engine::SceneObject* pointer = pointerRotateTransform.Get())
      pointer->transform().SetLocalEulerAngles({0.f, 0.f, SwingAngle(_swingTime)});
  }
  // Runs while paused too, so a pointer turned by other code still updates the value.
  EvaluateMultiplier();
}

void RewardedMoneyMultiplierWidget::OnDestroyed() { OnCurrentMultiplierValueChanged.Clear(); }

}  // namespace game
