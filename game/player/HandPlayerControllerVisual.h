#pragma once
// HandPlayerControllerVisual: the floating hand that holds the sword. Each deflection swings the
// hand (this component's object) to one of the poses under deflectPosesContainer, never the same
// pose twice in a row, and back to where it started:
//   0 .. move         move and turn to the pose (local to the hand's parent)
//   move .. +return   back to the starting placement; the rest interval runs alongside and only
//                     sets the sequence's shortest length
// A deflection during a swing starts a new swing from where the hand is.
#include "engine/tween/Tween.h"
#include "game/player/MainPlayerControllerVisualBase.h"

namespace game {

class HandPlayerControllerVisual final : public MainPlayerControllerVisualBase {
 public:
  engine::Transform* deflectPosesContainer = nullptr;

  int CurrentPoseIndex() const { return _deflectCurrentPoseIndex; }
  void PerformDeflectMotion() override;

 protected:
  void OnInitialize() override;

 private:
  engine::tween::Sequence _deflectMotionSequence;
  engine::vec3 _origLocalPos{0.f};
  engine::quat _origLocalRot{1.f, 0.f, 0.f, 0.f};
  int _deflectPosesContainerChildCount = 0;
  int _deflectCurrentPoseIndex = 0;
};

}  // namespace game
