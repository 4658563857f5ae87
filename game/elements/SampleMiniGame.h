#pragma once
// SampleMiniGame: the framework's mini game with nothing of its own; a starting point and a test
// subject.
#include "game/elements/MiniGameBase.h"

namespace game {

class SampleMiniGame final : public MiniGameBase {
 protected:
  void OnInitialize() override {}
  void OnItemCollected(MiniGameItemBase&) override {}
};

}  // namespace game
