/*
 * Draws timed debug figures by passing the shapes in line_figures a callback that sends each
 * segment to the engine. Every entry point asks DebugDrawView::IsOpen first, so no geometry is
 * computed while the view is closed.
 */
#include "game/utilities/DebugDrawUtilities.h"

#include "engine/render/DebugDraw.h"
#include "game/utilities/DebugDrawView.h"
#include "game/utilities/LineFigures.h"

namespace game {
namespace {

// Holds the colour by reference, so it must not outlive the draw call that creates it.
struct TimedLines {
  const engine::vec4& color;
  float duration;
  void operator()(const engine::vec3& from, const engine::vec3& to) const {
    engine::DebugDraw::Line(from, to, color, duration);
  }
};

}  // namespace

void DebugDrawUtilities::DrawPoint(const engine::vec3& position, const engine::vec4& color, float duration,
                                   float size) {
  if (DebugDrawView::IsOpen()) line_figures::Point(position, size, TimedLines{color, duration});
}

void DebugDrawUtilities::DrawArrow(float length, float width, const engine::vec3& position,
                                   const engine::vec3& forward, const engine::vec3& up, const engine::vec4& color,
                                   float duration) {
  // The shape does not normalise forward: length 2 with a unit forward reaches 1 to each side of
  // position, while a forward 3 long reaches 3.
  if (DebugDrawView::IsOpen()) line_figures::Arrow(length, width, position, forward, up, TimedLines{color, duration});
}

void DebugDrawUtilities::DrawCircle(const engine::vec3& center, const engine::vec3& normal, float radius,
                                    const engine::vec4& color, float duration, int segmentCount) {
  if (DebugDrawView::IsOpen())
    line_figures::Circle(center, normal, radius, segmentCount, TimedLines{color, duration});
}

void DebugDrawUtilities::DrawGizmoNumber(int number, const engine::vec3& center, float digitWidth, float digitHeight,
                                         const engine::vec4& color, float duration) {
  // A minus sign takes a cell too: -12 fills three cells, centred at -1.5, 0 and 1.5 digit widths.
  if (DebugDrawView::IsOpen())
    line_figures::Number(number, center, digitWidth, digitHeight, TimedLines{color, duration});
}

}  // namespace game
