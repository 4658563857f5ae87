#include "game/utilities/UIUtilities.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace game {
namespace {

bool IsFinite(const engine::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Where the camera's ray through a window pixel meets a world canvas's plane, in that canvas's
// drawing space (the space its rects' LocalToCanvasSpace maps into). False when the canvas is seen
// edge-on, lies behind the camera or has collapsed.
bool WorldCanvasSpacePoint(const engine::ui::Canvas& canvas, const engine::ui::UIRect& root,
                           const engine::Camera& camera, const engine::vec2& screen, engine::vec2& space) {
  const glm::mat4 worldToCanvas = canvas.transform().WorldToLocal();
  const engine::vec3 a(worldToCanvas * engine::vec4(camera.ScreenToWorldPoint({screen, camera.nearClipPlane}), 1.f));
  const engine::vec3 b(worldToCanvas * engine::vec4(camera.ScreenToWorldPoint({screen, camera.farClipPlane}), 1.f));
  const float dz = b.z - a.z;
  if (!(std::abs(dz) > 1e-9f)) return false;
  const float t = -a.z / dz;
  if (!(t >= 0.f)) return false;
  const engine::vec3 onPlane = a + (b - a) * t;
  space = engine::vec2(root.LocalToCanvasSpace() * engine::vec4(onPlane.x, onPlane.y, 0.f, 1.f));
  return IsFinite(space);
}

// The screen position in the parent's canvas drawing space: window pixels for a screen canvas, the
// camera's view onto the canvas plane for a world canvas.
bool ToCanvasSpace(const engine::ui::UIRect& parentRect, const engine::Camera* canvasCamera,
                   const engine::vec2& screenPosition, engine::vec2& space) {
  const engine::ui::Canvas* canvas = parentRect.GetCanvas();
  if (!canvas || canvas->mode == engine::ui::CanvasMode::Screen) {
    space = screenPosition;
    return true;
  }
  const auto* root = canvas->GetComponent<engine::ui::UIRect>();
  return canvasCamera && root && WorldCanvasSpacePoint(*canvas, *root, *canvasCamera, screenPosition, space);
}

}  // namespace

engine::vec2 UIUtilities::CalculateAnchoredPosition(const engine::ui::UIRect& parentRect,
                                                    const engine::Camera* canvasCamera,
                                                    const engine::vec2& screenPosition,
                                                    const engine::vec2& defaultPosition) {
  engine::vec2 space{0.f}, local{0.f};
  if (parentRect.HasLayout() && ToCanvasSpace(parentRect, canvasCamera, screenPosition, space) &&
      parentRect.SpaceToLocal(space, local) && IsFinite(local))
    return local;
  engine::LogError(engine::Str("CalculateAnchoredPosition failed for position (", screenPosition.x, ", ",
                               screenPosition.y, ")"));
  return defaultPosition;
}

}  // namespace game
