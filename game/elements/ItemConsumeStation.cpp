/*
 * Passes items to the conveyor belt and turns each delivery into a short slide-and-shrink tween
 * plus a consumed event. Initialize connects the belt's completion event to the private handler,
 * and OnDestroyed cuts that connection. Without a belt the calls do nothing.
 */
#include "game/elements/ItemConsumeStation.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/elements/ConveyorBelt.h"
#include "game/elements/MiniGameItemBase.h"

namespace game {

namespace {
constexpr float kConsumedScale = 0.001f;
}

void ItemConsumeStation::Initialize() {
  if (conveyorBelt) {
    conveyorBelt->Initialize();
    _transported = conveyorBelt->OnMiniGameItemTransportationCompleted.Subscribe(
        [this](MiniGameItemBase& item) { ConveyorBelt_OnMiniGameItemTransportationCompleted(item); });
  }
  _isInitialized = true;
}

void ItemConsumeStation::SetConveyorBeltLength(float length) {
  if (conveyorBelt) conveyorBelt->SetLength(length);
}

void ItemConsumeStation::PushMiniGameItemToConveyorBelt(MiniGameItemBase& item) {
  if (conveyorBelt) conveyorBelt->CollectItem(item);
}

void ItemConsumeStation::ConveyorBelt_OnMiniGameItemTransportationCompleted(MiniGameItemBase& item) {
  engine::Transform& t = item.transform();
  const engine::vec3 target = consumePoint ? consumePoint->Position() : transform().Position();
  // Join runs the scale alongside the move, so both end together after consumeDuration.
  engine::tween::NewSequence()
      .Append(engine::tween::Move(t, target, consumeDuration))
      .Join(engine::tween::Scale(t, kConsumedScale, consumeDuration))
      .SetLink(&sceneObject());
  // Raised as soon as the tween is started, so subscribers get the item while it is still at full
  // size.
  OnMiniGameItemConsumed.Invoke(item);
}

void ItemConsumeStation::OnDestroyed() {
  _transported.Reset();
  OnMiniGameItemConsumed.Clear();
}

}  // namespace game
