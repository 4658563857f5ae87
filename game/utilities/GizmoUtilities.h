#pragma once
// GizmoUtilities: the gizmo overlay's figures. A gizmo lasts one drawn frame, so whoever shows one
// draws it again every frame, as an editor repaints its gizmos; they show only while the debug view
// is open (DebugDrawView), and otherwise each call does nothing at all.
// - Lines are in the current gizmo colour (Color / SetColor, white at start) unless a colour is given.
// - DrawTransparentCube: a solid box in `color` with alpha `alpha`, outlined in `color` as it is;
//   the gizmo colour is left as it was.
// - Arrows, circles and numbers have the shapes of LineFigures.
#include "engine/core/MathUtil.h"

namespace game {

class GizmoUtilities {
 public:
  static const engine::vec4& Color();
  static void SetColor(const engine::vec4& color);

  static void DrawTransparentCube(const engine::vec3& center, const engine::vec3& size, const engine::vec4& color,
                                  float alpha);
  static void DrawArrow(float length, float width, const engine::vec3& position, const engine::vec3& forward,
                        const engine::vec3& up);
  static void DrawCircle(const engine::vec3& center, const engine::vec3& normal, float radius, int segmentCount);
  static void DrawGizmoNumber(int number, const engine::vec3& center, float digitWidth, float digitHeight);
};

}  // namespace game
