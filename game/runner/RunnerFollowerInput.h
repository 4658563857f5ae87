#pragma once
// RunnerFollowerInput: turns pointer drags into the follower's sideways input. A drag of
// inputRadiusInch inches of screen within one frame is full input (length 1); slower drags give
// proportionally less, so finger travel maps linearly to offset change at any frame rate.
//
// A drag that steered the runner ends with one info line, "drag moved the runner from offset A to
// B" (road offsets, -1 and 1 at the edges), written when the pointer is released: nothing is
// logged or allocated while the drag goes on.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace game {

class RunnerFollowerBase;

class RunnerFollowerInput final : public engine::Component {
 public:
  RunnerFollowerBase* runnerFollower = nullptr;
  float inputRadiusInch = 2.f;
  bool autoActivate = false;

  bool IsActive() const { return _isActive; }
  void SetActiveState(bool isActive) { _isActive = isActive; }

  void Start() override;
  void Update() override;

  // This frame's drag input from the pointer (also moves the remembered pointer position).
  engine::vec2 ReadPointerInput();

 private:
  void TrackDrag(const engine::vec2& input);

  bool _isActive = false;
  engine::vec3 _preMousePosition{0.f};
  float _dragStartOffset = 0.f;
  bool _dragSteered = false;
};

}  // namespace game
