/*
 * Drives both hands' IK through one shared weight, which a tween sequence raises and lowers while
 * its update callback passes it on to the IK controller. The controller's stored weight is read
 * back at the start of a swing, so an interrupted reach goes on from there.
 */
#include "game/player/HumanoidPlayerControllerVisual.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void HumanoidPlayerControllerVisual::OnInitialize() {
  _deflectPointContainerChildCount =
      deflectPointsContainer ? static_cast<int>(deflectPointsContainer->Children().size()) : 0;
  _deflectCurrentPointIndex = NextIndexOtherThan(-1, _deflectPointContainerChildCount);
}

void HumanoidPlayerControllerVisual::PointHandsAt(engine::Transform& point, float weight) {
  ikController->SetIKPoint(engine::AvatarIKGoal::LeftHand, point, weight);
  ikController->SetIKPoint(engine::AvatarIKGoal::RightHand, point, weight);
}

void HumanoidPlayerControllerVisual::PerformDeflectMotion() {
  if (!IsInitialized() || !ikController || !deflectPointsContainer || _deflectPointContainerChildCount <= 0) return;
  _deflectCurrentPointIndex = NextIndexOtherThan(_deflectCurrentPointIndex, _deflectPointContainerChildCount);
  const auto& points = deflectPointsContainer->Children();
  if (_deflectCurrentPointIndex >= static_cast<int>(points.size())) return;
  // Held by Ref because the callbacks run over later frames, when the point may be gone.
  engine::Ref<engine::SceneObject> point = &points[static_cast<std::size_t>(_deflectCurrentPointIndex)]->sceneObject();
  _deflectMotionSequence.Kill();

  // The right hand speaks for both, as PointHandsAt gives the two the same weight.
  const float w0 = ikController->GetIKWeight(engine::AvatarIKGoal::RightHand);
  _weight = w0;
  PointHandsAt(point->transform(), w0);

  auto apply = [this, point] {
    if (engine::SceneObject* p = point.Get()) PointHandsAt(p->transform(), _weight);
  };
  auto get = [this] { return _weight; };
  auto set = [this](float w) { _weight = w; };
  engine::tween::Sequence sequence = engine::tween::NewSequence();
  // From weight 0.75 with a move duration of 0.2 the rise takes 0.05. At full weight there is
  // nothing to raise, so 1 is applied directly instead of through a tween.
  const float rise = DeflectMoveDuration * std::clamp(1.f - w0, 0.f, 1.f);
  if (rise > 0.f)
    sequence.Append(engine::tween::To(get, set, 1.f, rise).OnUpdate(apply));
  else
    _weight = 1.f, apply();
  // The apply on completion makes sure the controller receives the final weight of 0.
  sequence.AppendInterval(DeflectRestDuration)
      .Append(engine::tween::To(get, set, 0.f, DeflectReturnDuration).OnUpdate(apply).OnComplete(apply))
      .SetLink(&sceneObject());
  _deflectMotionSequence = sequence;
}

}  // namespace game
