#pragma once
// RewardedMoneyMultiplierWidget: a pointer swinging over a bar of five multiplier segments.
//
// The pointer turns about its forward axis from +pointerMaxRotateAngle to -pointerMaxRotateAngle
// and back (in-out-quad, one full swing in pointerRotateDuration seconds of game time), forever,
// starting paused. Each frame the multiplier under it is read from the pointer's own rotation: the
// angle from upright a (0..180 degrees) gives multiplierValues[i] for the first i with
// a <= angleLimits[i] (centre, inner, outer zone), else the outer value; a change raises
// OnCurrentMultiplierValueChanged. The bar reads "x1.5 x2 3 x2 x1.5" with the default values.
#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class RewardedMoneyMultiplierWidget final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> pointerRotateTransform;
  std::array<engine::Ref<engine::ui::Text>, 5> multiplierTexts;
  float pointerMaxRotateAngle = 27.f;
  std::vector<float> angleLimits{8.f, 17.f, 27.f};
  std::vector<float> multiplierValues{3.f, 2.f, 1.5f};
  float pointerRotateDuration = 3.f;

  bool IsInitialized() const { return _isInitialized; }
  bool IsPaused() const { return _paused; }
  float CurrentMultiplierValue() const { return _currentMultiplierValue; }

  // The multiplier for a pointer `degrees` from upright (either side).
  float MultiplierForAngle(float degrees) const;
  // The pointer's angle after `seconds` of swinging (+amplitude at 0).
  float SwingAngle(float seconds) const;

  void Initialize();
  void SetPauseState(bool isPaused);
  // Reads the pointer and raises the change, as each frame does.
  void EvaluateMultiplier();

  engine::Event<float> OnCurrentMultiplierValueChanged;

  void Update() override;
  void OnDestroyed() override;

 private:
  void WriteBarTexts();
  float ValueAt(std::size_t index) const;

  bool _isInitialized = false;
  bool _paused = true;
  float _swingTime = 0.f;
  float _currentMultiplierValue = 1.f;
};

}  // namespace game
