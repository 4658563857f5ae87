// The debug figures drawn offscreen at phone size, seen from above and behind: with the debug
// console open the timed figures (a point, an arrow, a circle and a flat number) show in magenta
// and the gizmo cube as a translucent cyan box with its outline; with it closed nothing shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/debug/Console.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/SceneObject.h"
#include "game/utilities/DebugDrawUtilities.h"
#include "game/utilities/GizmoUtilities.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using engine::vec3;
using engine::vec4;
using render_test::PixelColor;

const vec4 kMagenta(1.f, 0.f, 1.f, 1.f);
const vec4 kCyan(0.f, 0.9f, 1.f, 1.f);

class DebugFiguresRender : public render_test::GlSceneTest {
 protected:
  DebugFiguresRender() {
    engine::debug::Console::Get().Hide();
    engine::DebugDraw::Clear();
    auto* camera = scene.CreateObject("Camera");
    camera->AddComponent<engine::Camera>();
    const vec3 eye(0.f, 5.f, -5.f);
    camera->transform().SetPositionAndRotation(eye, engine::LookRotation(vec3(0.f, 0.f, 6.f) - eye));
  }
  ~DebugFiguresRender() override {
    engine::debug::Console::Get().Hide();
    engine::DebugDraw::Clear();
  }

  static void DrawFigures() {
    using game::DebugDrawUtilities;
    DebugDrawUtilities::DrawPoint(vec3(-1.5f, 0.f, 0.f), kMagenta, 10.f, 0.8f);
    DebugDrawUtilities::DrawArrow(2.f, 0.6f, vec3(1.5f, 0.f, 0.f), vec3(0.f, 0.f, 1.f), vec3(0.f, 1.f, 0.f), kMagenta,
                                  10.f);
    DebugDrawUtilities::DrawCircle(vec3(0.f), vec3(0.f, 1.f, 0.f), 1.f, kMagenta, 10.f, 32);
    DebugDrawUtilities::DrawGizmoNumber(2027, vec3(0.f, 0.f, 1.8f), 0.3f, 0.6f, kMagenta, 10.f);
  }
  // Gizmos are drawn afresh every frame, as an editor repaints them.
  static void DrawGizmos() { game::GizmoUtilities::DrawTransparentCube(vec3(0.f, 0.4f, -1.9f), vec3(0.8f), kCyan, 0.35f); }

  static int Count(const engine::ImageRGBA& frame, const std::function<bool(const glm::vec3&)>& match) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) count += match(PixelColor(frame, x, y));
    return count;
  }
  static bool Magenta(const glm::vec3& c) { return c.r > 0.8f && c.b > 0.8f && c.g < 0.3f; }
  static bool Cyan(const glm::vec3& c) { return c.g > 0.35f && c.b > 0.4f && c.r < 0.2f; }
};

TEST_F(DebugFiguresRender, FiguresShowOnlyWithTheConsoleOpen) {
  DrawFigures();
  DrawGizmos();
  const engine::ImageRGBA closed = Frame();
  EXPECT_EQ(Count(closed, Magenta), 0);
  EXPECT_EQ(Count(closed, Cyan), 0);

  engine::debug::Console::Get().Show();
  DrawFigures();
  DrawGizmos();
  Frame();  // the console's window joins at its first visible frame
  DrawGizmos();
  const engine::ImageRGBA open = Frame();
  if (const char* dir = std::getenv("DR_SHOT_DIR")) engine::WritePng(open, std::string(dir) + "/debug_figures.png");
  EXPECT_GT(Count(open, Magenta), 400);
  EXPECT_GT(Count(open, Cyan), 300);

  // Closed again: the timed figures still had seconds to go, and go with it.
  engine::debug::Console::Get().Hide();
  DrawGizmos();
  const engine::ImageRGBA after = Frame();
  EXPECT_EQ(Count(after, Magenta), 0);
  EXPECT_EQ(Count(after, Cyan), 0);
}

}  // namespace
