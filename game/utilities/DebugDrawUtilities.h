#pragma once
// DebugDrawUtilities: timed line figures (points, arrows, circles, numbers) drawn with the engine's
// debug lines, each line in the given colour for `duration` seconds of real time. They show only
// while the debug view is open (DebugDrawView); otherwise each call does nothing at all.
// The figures' shapes are those of LineFigures.
#include "engine/core/MathUtil.h"

namespace game {

class DebugDrawUtilities {
 public:
  static void DrawPoint(const engine::vec3& position, const engine::vec4& color, float duration, float size);
  static void DrawArrow(float length, float width, const engine::vec3& position, const engine::vec3& forward,
                        const engine::vec3& up, const engine::vec4& color, float duration);
  static void DrawCircle(const engine::vec3& center, const engine::vec3& normal, float radius,
                         const engine::vec4& color, float duration, int segmentCount);
  static void DrawGizmoNumber(int number, const engine::vec3& center, float digitWidth, float digitHeight,
                              const engine::vec4& color, float duration);
};

}  // namespace game
