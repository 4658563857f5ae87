#pragma once
// SampleMiniGameItem: the framework's mini-game item with nothing of its own.
#include "game/elements/MiniGameItemBase.h"

namespace game {

class SampleMiniGameItem final : public MiniGameItemBase {
 protected:
  void OnInitialize() override {}
  void OnProgressChanged(float) override {}
};

}  // namespace game
