#pragma once
// SquashScale: the press squash shared by the squash buttons and the image toggle. A pressed
// control eases toward 92 % of the scale it had at creation and back to 100 % when let go.
//
// Remember(scale) at creation; Target(pressed, instant) on every state change (instant jumps there);
// Step(deltaTime) once a frame returns the scale to apply. Squashing<Base> does the remembering and
// the stepping for a Selectable; its subclass sets the target in its state-transition hook.
#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace game {

class SquashScale {
 public:
  static constexpr float PressScaleFactor = 0.92f;

  void Remember(const engine::vec3& originalScale) { _originalScale = originalScale; }
  void Target(bool pressed, bool instant) {
    _targetScaleFactor = pressed ? PressScaleFactor : 1.f;
    if (instant) _currentScaleFactor = _targetScaleFactor;
  }
  engine::vec3 Step(float deltaTime) {
    _currentScaleFactor += (_targetScaleFactor - _currentScaleFactor) * std::clamp(20.f * deltaTime, 0.f, 1.f);
    return _currentScaleFactor * _originalScale;
  }
  float CurrentScaleFactor() const { return _currentScaleFactor; }

 private:
  engine::vec3 _originalScale{1.f};
  float _targetScaleFactor = 1.f;
  float _currentScaleFactor = 1.f;
};

template <typename Base> class Squashing : public Base {
 public:
  static constexpr float PressScaleFactor = SquashScale::PressScaleFactor;

  void OnCreate() override {
    Base::OnCreate();
    _squash.Remember(this->transform().LocalScale());
  }
  void Update() override { this->transform().SetLocalScale(_squash.Step(engine::Time::DeltaTime())); }
  float CurrentScaleFactor() const { return _squash.CurrentScaleFactor(); }

 protected:
  SquashScale _squash;
};

}  // namespace game
