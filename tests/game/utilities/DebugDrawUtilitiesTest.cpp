/*
 * Checks how debug figures break down into lines and solids: where the end points fall, in what
 * order the lines come, and how long they stay. A closed console keeps nothing, so tests that need
 * output open it first, draw a figure, then read the lines back from DebugDraw and compare them
 * with positions worked out by hand. Console, line store and gizmo colour are reached through
 * static calls and shared between tests, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/debug/Console.h"
#include "engine/render/DebugDraw.h"
#include "game/utilities/DebugDrawUtilities.h"
#include "game/utilities/GizmoUtilities.h"
#include "tests/support/SceneFixture.h"

using engine::DebugDraw;
using engine::DebugLine;
using engine::vec3;
using engine::vec4;
using game::DebugDrawUtilities;
using game::GizmoUtilities;

namespace {

const vec4 kRed(1.f, 0.f, 0.f, 1.f);

class DebugFigures : public testing_support::SceneFixture {
 protected:
  // Starts from a closed console and an empty store, since both are shared and could still hold
  // what an earlier test drew.
  DebugFigures() {
    console().Hide();
    DebugDraw::Clear();
  }
  ~DebugFigures() override {
    console().Hide();
    DebugDraw::Clear();
    // The gizmo colour outlives the test that set it, so it goes back to white here.
    GizmoUtilities::SetColor(vec4(1.f));
  }
  static engine::debug::Console& console() { return engine::debug::Console::Get(); }
  // The lines drawn since the last call.
  static std::vector<DebugLine> Lines() {
    // Clearing after the copy matters for figures with a lifetime: without it, the next count
    // could include lines that are still showing.
    std::vector<DebugLine> lines = DebugDraw::Collect();
    DebugDraw::Clear();
    return lines;
  }
  // Mixes calls that take a lifetime with gizmo calls that take none. The transparent cube is the
  // one figure here that adds a solid.
  static void DrawEveryFigure() {
    DebugDrawUtilities::DrawPoint(vec3(0.f), kRed, 5.f, 1.f);
    DebugDrawUtilities::DrawArrow(2.f, 0.5f, vec3(0.f), vec3(0.f, 0.f, 1.f), vec3(0.f, 1.f, 0.f), kRed, 5.f);
    DebugDrawUtilities::DrawCircle(vec3(0.f), vec3(0.f, 1.f, 0.f), 1.f, kRed, 5.f, 16);
    DebugDrawUtilities::DrawGizmoNumber(-42, vec3(0.f), 0.2f, 0.4f, kRed, 5.f);
    GizmoUtilities::DrawTransparentCube(vec3(0.f), vec3(1.f), kRed, 0.3f);
    GizmoUtilities::DrawArrow(2.f, 0.5f, vec3(0.f), vec3(0.f, 0.f, 1.f), vec3(0.f, 1.f, 0.f));
    GizmoUtilities::DrawCircle(vec3(0.f), vec3(1.f, 0.f, 0.f), 1.f, 8);
    GizmoUtilities::DrawGizmoNumber(7, vec3(0.f), 0.2f, 0.4f);
  }
};

// The direction of a line counts too: swapping its two ends fails the check. Each axis may differ
// by up to 1e-5.
void ExpectLine(const DebugLine& line, const vec3& from, const vec3& to) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(line.from[i], from[i], 1e-5f) << "from, axis " << i;
    EXPECT_NEAR(line.to[i], to[i], 1e-5f) << "to, axis " << i;
  }
}

TEST_F(DebugFigures, NothingIsKeptWhileTheConsoleIsClosed) {
  DrawEveryFigure();
  // The first four figures ask for a lifetime, so a count of zero comes from the closed console
  // and not from lines running out.
  EXPECT_EQ(DebugDraw::Count(), 0u);
  EXPECT_FALSE(DebugDraw::GizmosEnabled());
}

TEST_F(DebugFigures, ClosingTheConsoleDropsWhatIsStillShowingAndReopeningShowsGizmosAgain) {
  console().Show();
  DrawEveryFigure();
  EXPECT_GT(DebugDraw::Count(), 0u);
  EXPECT_EQ(DebugDraw::CollectSolids().size(), 1u);
  console().Hide();
  EXPECT_EQ(DebugDraw::Count(), 0u);
  EXPECT_FALSE(DebugDraw::GizmosEnabled());
  // Gizmos follow the console with no call of their own: hiding turns them off and showing turns
  // them on again.
  console().Show();
  EXPECT_TRUE(DebugDraw::GizmosEnabled());
}

TEST_F(DebugFigures, PointAndArrowLines) {
  console().Show();
  DebugDrawUtilities::DrawPoint(vec3(1.f, 2.f, 3.f), kRed, 2.f, 0.5f);
  std::vector<DebugLine> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  // A size of 0.5 reaches 0.25 to each side of the point, so x runs from 0.75 to 1.25. The y and z
  // strokes follow in that order.
  ExpectLine(lines[0], {0.75f, 2.f, 3.f}, {1.25f, 2.f, 3.f});
  ExpectLine(lines[1], {1.f, 1.75f, 3.f}, {1.f, 2.25f, 3.f});
  ExpectLine(lines[2], {1.f, 2.f, 2.75f}, {1.f, 2.f, 3.25f});
  EXPECT_EQ(lines[0].color, kRed);
  // Lifetimes run on the unscaled clock. No frame passes between drawing and checking, so the
  // difference is the duration of 2 itself.
  EXPECT_NEAR(lines[0].expires - engine::Time::UnscaledTime(), 2.0, 1e-6);

  // Forward +z, up +y: the head's side axis is cross(forward, up) = -x.
  DebugDrawUtilities::DrawArrow(4.f, 1.f, vec3(0.f, 1.f, 0.f), vec3(0.f, 0.f, 1.f), vec3(0.f, 1.f, 0.f), kRed, 1.f);
  lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  // The shaft is centred on the position: length 4 gives z from -2 to 2. Each head line goes back
  // and sideways from the tip by half the head size, so a size of 1 ends at z 1.5 and x -0.5 or
  // 0.5.
  ExpectLine(lines[0], {0.f, 1.f, -2.f}, {0.f, 1.f, 2.f});
  ExpectLine(lines[1], {0.f, 1.f, 2.f}, {-0.5f, 1.f, 1.5f});
  ExpectLine(lines[2], {0.f, 1.f, 2.f}, {0.5f, 1.f, 1.5f});
}

TEST_F(DebugFigures, CirclesStartFromTheReferenceAxisAndCloseOnThemselves) {
  console().Show();
  struct Case {
    vec3 normal;
    vec3 firstOffset;  // v * radius
  };
  // Up (and nearly up) takes world right as its reference; anything else world up.
  for (const Case& c : {Case{{0.f, 1.f, 0.f}, {-2.f, 0.f, 0.f}}, Case{{0.f, 0.f, 1.f}, {0.f, -2.f, 0.f}},
                        Case{{0.f, 3.f, 0.f}, {-2.f, 0.f, 0.f}}, Case{{1.f, 0.f, 0.f}, {0.f, -2.f, 0.f}}}) {
    // Packs the normal into one number for the failure message; (0, 3, 0) shows as 30.
    SCOPED_TRACE(c.normal.x * 100 + c.normal.y * 10 + c.normal.z);
    const vec3 center(1.f, 2.f, 3.f);
    DebugDrawUtilities::DrawCircle(center, c.normal, 2.f, kRed, 1.f, 12);
    const std::vector<DebugLine> lines = Lines();
    ASSERT_EQ(lines.size(), 12u);
    // The first line must begin at the reference offset and end where the second begins. The last
    // line is only held to its end point, which has to meet the start again.
    ExpectLine(lines.front(), center + c.firstOffset, lines[1].from);
    ExpectLine(lines.back(), lines.back().from, center + c.firstOffset);
    // One case has a normal of length 3, which must still give a radius of 2. Normalizing here
    // keeps the distance from the plane in plain units.
    const vec3 n = glm::normalize(c.normal);
    for (const DebugLine& line : lines) {
      EXPECT_NEAR(glm::length(line.to - center), 2.f, 1e-4f);
      EXPECT_NEAR(glm::dot(line.to - center, n), 0.f, 1e-4f);
    }
  }
  // Segment counts of zero and below must draw nothing at all.
  DebugDrawUtilities::DrawCircle(vec3(0.f), vec3(0.f, 1.f, 0.f), 1.f, kRed, 1.f, 0);
  DebugDrawUtilities::DrawCircle(vec3(0.f), vec3(0.f, 1.f, 0.f), 1.f, kRed, 1.f, -3);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(DebugFigures, NumbersAreSevenSegmentGlyphsLyingFlat) {
  console().Show();
  // Lines per character: '-' 1, then 0..9.
  struct Case {
    int number;
    std::size_t lines;
  };
  // Strokes that continue each other count as one line, so an 8 is two full sides and three bars.
  // A minus sign adds one: -7 is 1 + 2 = 3. The digits of 1234567890 add up to 1+5+4+3+5+5+2+5+5+4
  // = 39.
  for (const Case& c : {Case{0, 4}, Case{1, 1}, Case{2, 5}, Case{3, 4}, Case{4, 3}, Case{5, 5}, Case{6, 5},
                        Case{7, 2}, Case{8, 5}, Case{9, 5}, Case{-7, 3}, Case{1234567890, 39}}) {
    DebugDrawUtilities::DrawGizmoNumber(c.number, vec3(0.f, 5.f, 0.f), 1.f, 2.f, kRed, 1.f);
    EXPECT_EQ(Lines().size(), c.lines) << c.number;
  }
  // "10" around (0, 5, 0): cells 1.5 widths apart; the 1 is its full right side, the 0 a box.
  DebugDrawUtilities::DrawGizmoNumber(10, vec3(0.f, 5.f, 0.f), 1.f, 2.f, kRed, 1.f);
  const std::vector<DebugLine> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  // Two cells of width 1 with a gap of 0.5 span 2.5, so the text starts at x -1.25. The first cell
  // ends at -0.25, where the 1 stands, and the second runs from 0.25 to 1.25. Height 2 lies along
  // z while y stays at 5.
  ExpectLine(lines[0], {-0.25f, 5.f, 1.f}, {-0.25f, 5.f, -1.f});
  ExpectLine(lines[1], {0.25f, 5.f, 1.f}, {1.25f, 5.f, 1.f});    // top
  ExpectLine(lines[2], {0.25f, 5.f, -1.f}, {1.25f, 5.f, -1.f});  // bottom
  ExpectLine(lines[3], {0.25f, 5.f, 1.f}, {0.25f, 5.f, -1.f});   // left
  ExpectLine(lines[4], {1.25f, 5.f, 1.f}, {1.25f, 5.f, -1.f});   // right
  // The 4's upper left half stops at the middle.
  DebugDrawUtilities::DrawGizmoNumber(4, vec3(0.f), 1.f, 2.f, kRed, 1.f);
  ExpectLine(Lines()[1], {-0.5f, 0.f, 1.f}, {-0.5f, 0.f, 0.f});
}

TEST_F(DebugFigures, GizmosLastOneFrameInTheGizmoColourAndTheCubeLeavesTheColourAsItWas) {
  console().Show();
  const vec4 green(0.f, 1.f, 0.f, 1.f);
  GizmoUtilities::SetColor(green);
  GizmoUtilities::DrawCircle(vec3(0.f), vec3(0.f, 1.f, 0.f), 1.f, 6);
  // Collect is called directly, not through Lines, because the Clear in Lines would empty the
  // store and make the second Collect prove nothing.
  std::vector<DebugLine> lines = DebugDraw::Collect();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].color, green);
  EXPECT_TRUE(DebugDraw::Collect().empty());  // drawn once, gone

  GizmoUtilities::DrawTransparentCube(vec3(1.f), vec3(2.f), kRed, 0.25f);
  const std::vector<engine::DebugSolid> solids = DebugDraw::CollectSolids();
  ASSERT_EQ(solids.size(), 1u);
  // The separate alpha of 0.25 replaces the alpha of 1 in kRed for the solid, while the outline
  // below keeps kRed unchanged.
  EXPECT_EQ(solids[0].color, vec4(1.f, 0.f, 0.f, 0.25f));
  EXPECT_EQ(solids[0].size, vec3(2.f));
  lines = DebugDraw::Collect();
  ASSERT_EQ(lines.size(), 12u);  // the outline, in the colour as given
  EXPECT_EQ(lines[0].color, kRed);
  // The cube was drawn in red, yet the colour set before it must still be in force for the next
  // gizmo.
  EXPECT_EQ(GizmoUtilities::Color(), green);
}

}  // namespace
