#pragma once
// UIUtilities::CalculateAnchoredPosition: a window-pixel position in the parent rectangle's local
// units, for placing a UI element where something on screen is. Screen canvases need no camera (it
// is ignored); a world canvas is seen through canvasCamera: the pixel's ray meets the canvas plane.
// When the conversion fails (a rect that has not been laid out or has collapsed to scale 0, a world
// canvas without a camera, seen edge-on or behind it) it logs
// "CalculateAnchoredPosition failed for position {0}" and returns the default position.
#include "engine/core/MathUtil.h"

namespace engine {
class Camera;
namespace ui {
class UIRect;
}
}  // namespace engine

namespace game {

class UIUtilities {
 public:
  static engine::vec2 CalculateAnchoredPosition(const engine::ui::UIRect& parentRect, const engine::Camera* canvasCamera,
                                                const engine::vec2& screenPosition,
                                                const engine::vec2& defaultPosition);
};

}  // namespace game
