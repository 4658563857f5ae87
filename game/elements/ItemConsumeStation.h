#pragma once
// ItemConsumeStation: the end of a mini game's conveyor belt. Every item the belt delivers is
// reported at once with OnMiniGameItemConsumed, while it slides into consumePoint and shrinks
// away over consumeDuration (the motion dies with the station).
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class ConveyorBelt;
class MiniGameItemBase;

class ItemConsumeStation final : public engine::Component {
 public:
  engine::Transform* consumePoint = nullptr;  // a child of the station
  ConveyorBelt* conveyorBelt = nullptr;       // a child of the station
  float consumeDuration = 0.2f;
  std::vector<MiniGameItemBase*> CollectedItems;

  bool IsInitialized() const { return _isInitialized; }

  void Initialize();
  void SetConveyorBeltLength(float length);
  void PushMiniGameItemToConveyorBelt(MiniGameItemBase& item);

  engine::Event<MiniGameItemBase&> OnMiniGameItemConsumed;

  void OnDestroyed() override;

 private:
  void ConveyorBelt_OnMiniGameItemTransportationCompleted(MiniGameItemBase& item);

  bool _isInitialized = false;
  engine::Subscription _transported;
};

}  // namespace game
