/*
 * Keeps an item's value, its cap and its collected flag, and pushes value changes to the text and
 * then to the derived class's hook. Initialize has to set the cap first: until then value and cap
 * are both 0, so the item counts as full and IncreaseProgress ignores calls.
 */
#include "game/elements/MiniGameItemBase.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/feedback/AudioManager.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

namespace {
constexpr float kTextFadeDuration = 0.2f;
}

// nearbyint rounds in the default mode, to nearest with halves to the even neighbour.
int MiniGameItemBase::ValueAsInt() const { return static_cast<int>(std::nearbyint(_value)); }

float MiniGameItemBase::Progress() const {
  // Avoids dividing by a zero cap; a value of 0 against a cap of 0 reads as complete.
  if (_maxValue <= 0.f) return _value >= _maxValue ? 1.f : 0.f;
  return std::clamp(_value / _maxValue, 0.f, 1.f);
}

void MiniGameItemBase::Initialize(float maxValue) {
  _maxValue = maxValue;
  RefreshText();
  _isInitialized = true;
  OnInitialize();
}

void MiniGameItemBase::IncreaseProgress(float value) {
  if (_isCollected || IsReachedMaxValue()) return;
  // Only the top is capped: 9.5 + 2 with a maximum of 10 gives 10.
  _value = std::min(_value + value, _maxValue);
  RefreshText();
  OnProgressChanged(Progress());
  AudioManager::PlaySound(SoundID::ProjectileHit, true, 1.f, false);
}

void MiniGameItemBase::SetProgress(float progress) {
  // Despite its name, the argument is an absolute value and not a 0..1 fraction: 5 with a maximum
  // of 20 is reported to the hook as 0.25.
  _value = std::min(progress, _maxValue);
  RefreshText();
  OnProgressChanged(Progress());
}

void MiniGameItemBase::SetAsCollected() {
  // Set before the text check, so an item without a text is still marked as collected.
  _isCollected = true;
  engine::Text3D* text = progressText.Get();
  if (!text) return;
  engine::Ref<engine::Text3D> ref = progressText;
  // Completing when the object is switched off still ends with the text's object off.
  engine::tween::ToAlpha([ref] { return ref ? ref->color : engine::vec4(0.f); },
                         [ref](engine::vec4 c) {
                           if (ref) ref->color = c;
                         },
                         0.f, kTextFadeDuration)
      .SetLink(&text->sceneObject(), engine::tween::LinkBehaviour::CompleteOnDisable)
      .OnComplete([ref] {
        if (ref) ref->sceneObject().SetActive(false);
      });
}

RunnerLevelObjectTransform* MiniGameItemBase::GetRunnerLevelObjectTransform() {
  // A failed lookup is not remembered, so the next call searches again.
  if (!_runnerLevelObjectTransform)
    _runnerLevelObjectTransform = sceneObject().GetComponent<RunnerLevelObjectTransform>();
  return _runnerLevelObjectTransform.Get();
}

void MiniGameItemBase::RefreshText() {
  // The text shows the rounded value while _value keeps its fraction: 2.5 is formatted as 2, 3.5
  // as 4.
  if (engine::Text3D* text = progressText.Get()) text->text = GenericUtilities::KiloFormatNumber(ValueAsInt());
}

}  // namespace game
