// Anchor and pivot maths, nesting, transform rotation and scale, canvas scaling, window mapping.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine::ui;
using glm::vec2;

void ExpectRect(const RectArea& r, vec2 min, vec2 max, const char* what, float tolerance = 1e-3f) {
  EXPECT_NEAR(r.min.x, min.x, tolerance) << what;
  EXPECT_NEAR(r.min.y, min.y, tolerance) << what;
  EXPECT_NEAR(r.max.x, max.x, tolerance) << what;
  EXPECT_NEAR(r.max.y, max.y, tolerance) << what;
}

struct PlacementCase {
  const char* name;
  vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  vec2 canvasMin, canvasMax;  // expected, in canvas units (canvas 1080x1920 centred on the origin)
};

class UIRectTest : public ui_test::UiFixture {};

TEST_F(UIRectTest, AnchorsAndPivotsPlaceRectsInTheCanvas) {
  const PlacementCase cases[] = {
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {-490, -860}, {490, 860}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {320, 830}, {520, 930}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {-530, -940}, {-480, -880}},
      {"centre, pivot top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {0, -50}, {100, 0}},
      {"horizontal stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 100}, {-40, 80}, {-520, 60}, {520, 140}},
      {"top stretch, pivot top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 120}, {-540, 830}, {540, 950}},
      {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {40, 40}, {200, 100}, {-10, -35}, {190, 65}},
  };
  for (const PlacementCase& c : cases) {
    UIRect* r = CreateRect(*canvas, c.name);
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->pivot = c.pivot;
    r->anchoredPosition = c.position;
    r->sizeDelta = c.sizeDelta;
    ui->Layout();
    ExpectRect(r->CanvasRect(), c.canvasMin, c.canvasMax, c.name);
    // Window pixels: scale 0.5, y flipped, the canvas centre at (270, 480).
    ExpectRect(r->SpaceBounds(), {270 + c.canvasMin.x * 0.5f, 480 - c.canvasMax.y * 0.5f},
               {270 + c.canvasMax.x * 0.5f, 480 - c.canvasMin.y * 0.5f}, c.name);
    r->sceneObject().SetActive(false);
  }
}

TEST_F(UIRectTest, ChildRectsFollowTheirParentsMoveScaleAndRotation) {
  UIRect* parent = CreateRect(*canvas, "Parent", {400, 400});
  parent->anchoredPosition = {100, 0};
  UIRect* child = CreateRect(*parent, "Child");
  child->SetStretch();
  child->sizeDelta = {-20, -20};
  UIRect* grandchild = CreateRect(*child, "Grandchild", {10, 10});
  grandchild->SetAnchors({1, 1}, {1, 1});
  grandchild->pivot = {1, 1};
  ui->Layout();
  ExpectRect(parent->CanvasRect(), {-100, -200}, {300, 200}, "parent");
  ExpectRect(child->CanvasRect(), {-90, -190}, {290, 190}, "child");
  ExpectRect(grandchild->CanvasRect(), {280, 180}, {290, 190}, "grandchild in the child's top-right corner");
  EXPECT_FLOAT_EQ(child->Size().x, 380.f);

  // Scale 2 about the parent's pivot (its centre at x = 100).
  parent->transform().SetLocalScale({2, 2, 1});
  ui->Layout();
  ExpectRect(child->CanvasRect(), {-280, -380}, {480, 380}, "scaled child");

  // A quarter turn swaps the extents of a 200x100 rect about its pivot.
  parent->transform().SetLocalScale({1, 1, 1});
  UIRect* turned = CreateRect(*canvas, "Turned", {200, 100});
  turned->transform().SetLocalEulerAngles({0, 0, 90});
  ui->Layout();
  ExpectRect(turned->CanvasRect(), {-50, -100}, {50, 100}, "turned");
  vec2 corners[4];
  turned->SpaceCorners(corners);
  // Counter-clockwise on the canvas: the local bottom-left corner goes to the bottom-right.
  EXPECT_NEAR(corners[0].x, 270 + 25, 1e-3f);
  EXPECT_NEAR(corners[0].y, 480 + 50, 1e-3f);
}

TEST_F(UIRectTest, MovingTheTransformMovesTheAnchoredPosition) {
  UIRect* r = CreateRect(*canvas, "Moved", {100, 100});
  r->anchoredPosition = {10, 20};
  ui->Layout();
  EXPECT_FLOAT_EQ(r->transform().LocalPosition().x, 10.f);
  // A tween or game code moving the transform, then a layout.
  r->transform().SetLocalPosition({60, -30, 0});
  ui->Layout();
  EXPECT_FLOAT_EQ(r->anchoredPosition.x, 60.f);
  EXPECT_FLOAT_EQ(r->anchoredPosition.y, -30.f);
  ExpectRect(r->CanvasRect(), {10, -80}, {110, 20}, "moved");
  // And the other way: a new anchored position moves the transform at the next layout.
  r->anchoredPosition = {0, 0};
  ui->Layout();
  EXPECT_FLOAT_EQ(r->transform().LocalPosition().x, 0.f);
}

TEST_F(UIRectTest, SetSizeKeepsAnchorsAndPixelsMapBackToLocal) {
  UIRect* r = CreateRect(*canvas, "Sized");
  r->SetAnchors({0, 0}, {0.5f, 1});
  ui->Layout();
  r->SetSize({300, 1000});
  ui->Layout();
  EXPECT_NEAR(r->Size().x, 300.f, 1e-3f);
  EXPECT_NEAR(r->Size().y, 1000.f, 1e-3f);

  vec2 local;
  ASSERT_TRUE(r->SpaceToLocal({270, 480}, local));
  const RectArea canvasRect = r->CanvasRect();
  EXPECT_NEAR(local.x, 0.f - (canvasRect.min.x + canvasRect.max.x) * 0.5f, 1e-2f);
  r->transform().SetLocalScale({0, 0, 1});  // collapsed by a scale tween
  ui->Layout();
  EXPECT_FALSE(r->SpaceToLocal({270, 480}, local));
  EXPECT_FALSE(r->ContainsSpacePoint({270, 480}));
}

struct ScaleCase {
  vec2 window;
  float scale;
};

TEST(CanvasScale, BlendsWidthAndHeightHalfway) {
  const ScaleCase cases[] = {
      {{1080, 1920}, 1.f},
      {{540, 960}, 0.5f},
      {{1920, 1080}, 1.f},  // landscape: the two ratios cancel out
      {{800, 600}, std::exp2((std::log2(800.f / 1080.f) + std::log2(600.f / 1920.f)) * 0.5f)},
      {{720, 1280}, 720.f / 1080.f},
  };
  for (const ScaleCase& c : cases)
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.window, {1080, 1920}, 0.5f), c.scale, 1e-5f) << c.window.x << "x" << c.window.y;
  EXPECT_NEAR(Canvas::ScaleFactorFor({540, 1920}, {1080, 1920}, 0.f), 0.5f, 1e-6f);  // width only
  EXPECT_NEAR(Canvas::ScaleFactorFor({540, 1920}, {1080, 1920}, 1.f), 1.f, 1e-6f);   // height only
  EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({0, 0}, {1080, 1920}, 0.5f), 1.f);          // no window yet
  // A match that is not a number blends halfway rather than giving a NaN scale.
  EXPECT_NEAR(Canvas::ScaleFactorFor({540, 960}, {1080, 1920}, std::nanf("")), 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({540, 960}, {std::nanf(""), 1920}, 0.5f), 1.f);
}

// Odd windows (a strip, a tower, a single pixel): stretched rects still cover the window exactly and
// corner-anchored ones still sit in their corner.
TEST_F(UIRectTest, OddWindowSizesKeepStretchAndCorners) {
  UIRect* full = CreateRect(*canvas, "Full");
  full->SetStretch();
  UIRect* inset = CreateRect(*full, "Inset");
  inset->SetStretch();
  inset->sizeDelta = {-20, -20};  // 10 units in from each side of the parent
  UIRect* corner = CreateRect(*canvas, "Corner", {100, 100});
  corner->SetAnchors({1, 0}, {1, 0});
  corner->pivot = {1, 0};
  for (const vec2 window : {vec2(4000, 200), vec2(200, 4000), vec2(1, 1), vec2(1, 3000)}) {
    SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
    ui->SetWindowSizeOverride(window);
    ui->Layout();
    const float scale = canvas->GetComponent<Canvas>()->ScaleFactor();
    ASSERT_TRUE(std::isfinite(scale) && scale > 0.f);
    const float tol = 1e-3f * std::max(window.x, window.y);
    ExpectRect(full->SpaceBounds(), {0, 0}, window, "full window", tol);
    ExpectRect(inset->SpaceBounds(), vec2(10.f * scale), window - vec2(10.f * scale), "inset", tol);
    ExpectRect(corner->SpaceBounds(), {window.x - 100.f * scale, window.y - 100.f * scale}, window, "corner", tol);
  }
}

TEST_F(UIRectTest, LandscapeWindowGivesAWideCanvas) {
  ui->SetWindowSizeOverride(vec2(1920, 1080));
  UIRect* full = CreateRect(*canvas, "Full");
  full->SetStretch();
  UIRect* corner = CreateRect(*canvas, "Corner", {100, 100});
  corner->SetAnchors({1, 0}, {1, 0});
  corner->pivot = {1, 0};
  ui->Layout();
  const Canvas* c = canvas->GetComponent<Canvas>();
  EXPECT_NEAR(c->ScaleFactor(), 1.f, 1e-5f);
  EXPECT_NEAR(c->Size().x, 1920.f, 1e-2f);
  ExpectRect(full->SpaceBounds(), {0, 0}, {1920, 1080}, "full window");
  ExpectRect(corner->SpaceBounds(), {1820, 980}, {1920, 1080}, "bottom-right corner");
}

}  // namespace
