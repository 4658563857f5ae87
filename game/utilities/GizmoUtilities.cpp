/*
 * Draws single-frame figures in a shared current colour. Arrows, circles and numbers go through
 * DebugDrawUtilities, which checks that the view is open, while the cube calls the engine directly
 * and so makes that check itself.
 */
#include "game/utilities/GizmoUtilities.h"

#include "engine/render/DebugDraw.h"
#include "game/utilities/DebugDrawUtilities.h"
#include "game/utilities/DebugDrawView.h"

namespace game {
namespace {

// A function-local static is built on first use, so the colour is ready even for a call made
// during static initialisation.
engine::vec4& CurrentColor() {
  static engine::vec4 color(1.f);
  return color;
}

// Until the next drawn frame: a gizmo is drawn afresh every frame.
constexpr float kOneFrame = 0.f;

}  // namespace

// The reference follows the live colour, so a caller who needs the present value later must copy
// it.
const engine::vec4& GizmoUtilities::Color() { return CurrentColor(); }
void GizmoUtilities::SetColor(const engine::vec4& color) { CurrentColor() = color; }

void GizmoUtilities::DrawTransparentCube(const engine::vec3& center, const engine::vec3& size,
                                         const engine::vec4& color, float alpha) {
  if (!DebugDrawView::IsOpen()) return;
  // Has to be a copy: a reference would already hold the cube's colour by the time it is restored
  // below.
  const engine::vec4 previous = Color();
  SetColor(engine::vec4(engine::vec3(color), alpha));
  engine::DebugDraw::SolidBox(center, size, Color(), kOneFrame);
  SetColor(color);
  engine::DebugDraw::WireBox(center, size, Color(), kOneFrame);
  SetColor(previous);
}

void GizmoUtilities::DrawArrow(float length, float width, const engine::vec3& position, const engine::vec3& forward,
                               const engine::vec3& up) {
  DebugDrawUtilities::DrawArrow(length, width, position, forward, up, Color(), kOneFrame);
}

void GizmoUtilities::DrawCircle(const engine::vec3& center, const engine::vec3& normal, float radius,
                                int segmentCount) {
  DebugDrawUtilities::DrawCircle(center, normal, radius, Color(), kOneFrame, segmentCount);
}

void GizmoUtilities::DrawGizmoNumber(int number, const engine::vec3& center, float digitWidth, float digitHeight) {
  DebugDrawUtilities::DrawGizmoNumber(number, center, digitWidth, digitHeight, Color(), kOneFrame);
}

}  // namespace game
