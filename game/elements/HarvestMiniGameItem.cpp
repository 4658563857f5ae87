/*
 * Shows an item's progress by blending its colour and scale linearly; with the default scales,
 * progress 0.5 gives 0.9, halfway between 0.7 and 1.1.
 */
#include "game/elements/HarvestMiniGameItem.h"

#include <glm/common.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

void HarvestMiniGameItem::OnProgressChanged(float progress) {
  if (body) {
    _block.SetColor(engine::property::kColor, glm::mix(emptyColor, fullColor, progress));
    body->SetPropertyBlock(_block);
  }
  if (bodyPivot) bodyPivot->SetLocalScale(engine::vec3(glm::mix(emptyScale, fullScale, progress)));
}

}  // namespace game
