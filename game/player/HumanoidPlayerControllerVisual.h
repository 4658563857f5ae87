#pragma once
// HumanoidPlayerControllerVisual: the animated character whose hands reach for the sword's swing
// points by IK. Each deflection picks one of the points under deflectPointsContainer (never the
// same twice in a row) and points both hands at it:
//   rise    the hands' weight from where it is (w0) to 1 over DeflectMoveDuration x (1 - w0): a hand
//           already stretched out does not wait
//   rest    DeflectRestDuration at full reach
//   return  the weight back to 0 over DeflectReturnDuration
// A deflection during a swing starts a new swing from the current weight.
#include "engine/tween/Tween.h"
#include "game/player/IKController.h"
#include "game/player/MainPlayerControllerVisualBase.h"

namespace game {

class HumanoidPlayerControllerVisual final : public MainPlayerControllerVisualBase {
 public:
  IKController* ikController = nullptr;
  engine::Transform* deflectPointsContainer = nullptr;

  int CurrentPointIndex() const { return _deflectCurrentPointIndex; }
  void PerformDeflectMotion() override;

 protected:
  void OnInitialize() override;

 private:
  void PointHandsAt(engine::Transform& point, float weight);

  int _deflectPointContainerChildCount = 0;
  int _deflectCurrentPointIndex = 0;
  engine::tween::Sequence _deflectMotionSequence;
  float _weight = 0.f;
};

}  // namespace game
