#pragma once
// HarvestMiniGameItem: a crate of the harvest mini game. It grows and turns from grey to gold as
// it fills; its number floats over it.
#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"
#include "game/elements/MiniGameItemBase.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class HarvestMiniGameItem final : public MiniGameItemBase {
 public:
  engine::MeshRenderer* body = nullptr;    // under bodyPivot
  engine::Transform* bodyPivot = nullptr;  // a child of the item at its foot; it grows
  engine::vec4 emptyColor{0.55f, 0.55f, 0.6f, 1.f};
  engine::vec4 fullColor{1.f, 0.8f, 0.15f, 1.f};
  float emptyScale = 0.7f;
  float fullScale = 1.1f;

 protected:
  void OnInitialize() override { OnProgressChanged(Progress()); }
  void OnProgressChanged(float progress) override;

 private:
  engine::MaterialPropertyBlock _block;
};

}  // namespace game
