#include "game/utilities/UIUtilities.h"

#include "engine/core/Log.h"
#include "engine/ui/UIRect.h"

namespace game {

engine::vec2 UIUtilities::CalculateAnchoredPosition(const engine::ui::UIRect& parentRect,
                                                    const engine::Camera* /*canvasCamera*/,
                                                    const engine::vec2& screenPosition,
                                                    const engine::vec2& defaultPosition) {
  engine::vec2 local{0.f};
  if (parentRect.HasLayout() && parentRect.SpaceToLocal(screenPosition, local)) return local;
  engine::LogError(engine::Str("CalculateAnchoredPosition failed for position (", screenPosition.x, ", ",
                               screenPosition.y, ")"));
  return defaultPosition;
}

}  // namespace game
