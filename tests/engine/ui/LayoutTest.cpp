// Horizontal layout groups and layout elements; world-space canvases.
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine::ui;
using glm::vec2;

class LayoutTest : public ui_test::UiFixture {
 protected:
  LayoutTest() {
    row = CreateRect(*canvas, "Row", {500, 100});
    group = row->sceneObject().AddComponent<HorizontalLayoutGroup>();
  }
  UIRect* Child(const char* name, vec2 size) { return CreateRect(*row, name, size); }
  // Canvas-unit bounds relative to the row's own bottom-left corner.
  RectArea InRow(const UIRect* r) {
    const RectArea a = r->CanvasRect(), rowRect = row->CanvasRect();
    return {a.min - rowRect.min, a.max - rowRect.min};
  }
  UIRect* row;
  HorizontalLayoutGroup* group;
};

TEST_F(LayoutTest, LinesChildrenUpWithSpacingPaddingAndAlignment) {
  UIRect* a = Child("A", {100, 40});
  UIRect* b = Child("B", {50, 60});
  UIRect* skipped = Child("Skipped", {70, 70});
  skipped->sceneObject().AddComponent<LayoutElement>()->ignoreLayout = true;
  skipped->anchoredPosition = {200, 0};
  UIRect* hidden = Child("Hidden", {70, 70});
  hidden->sceneObject().SetActive(false);
  group->spacing = 10;
  group->padding = {20, 0, 5, 0};  // left, right, top, bottom
  ui->Layout();
  ui->Layout();  // the second pass sees rects that the first one sized
  EXPECT_EQ(InRow(a).min, vec2(20, 55));   // top-left, 5 below the top
  EXPECT_EQ(InRow(b).min, vec2(130, 35));
  EXPECT_EQ(InRow(skipped).min, vec2(415, 15)) << "ignored: stays where its own anchors put it";

  group->childAlignment = ChildAlignment::MiddleCenter;
  ui->Layout();
  // Row of 100 + 10 + 50 = 160 centred in the 480 wide inner rect (from x 20).
  EXPECT_NEAR(InRow(a).min.x, 20 + (480 - 160) * 0.5f, 1e-3f);
  EXPECT_NEAR(InRow(a).min.y, (95 - 40) * 0.5f, 1e-3f);  // middle of the inner height
  group->childAlignment = ChildAlignment::LowerRight;
  ui->Layout();
  EXPECT_EQ(InRow(b).min, vec2(450, 0));
  EXPECT_EQ(InRow(b).max.x, 500.f);
}

TEST_F(LayoutTest, ControlledSizesUsePreferredSizesAndShareTheSpare) {
  UIRect* a = Child("A", {100, 40});
  UIRect* b = Child("B", {50, 60});
  auto* element = b->sceneObject().AddComponent<LayoutElement>();
  element->preferredWidth = 80;
  element->flexibleWidth = 3;
  group->controlChildWidth = group->controlChildHeight = true;
  group->childForceExpandHeight = true;
  ui->Layout();
  EXPECT_EQ(a->Size(), vec2(100, 100));
  EXPECT_EQ(b->Size(), vec2(80, 100));

  group->childForceExpandWidth = true;
  ui->Layout();
  // 320 spare units: a takes 1 share, b 3.
  EXPECT_NEAR(a->Size().x, 100 + 80, 1e-3f);
  EXPECT_NEAR(b->Size().x, 80 + 240, 1e-3f);

  // Hiding an element by ignoring it closes the gap.
  element->SetIgnoreLayout(true);
  ui->Layout();
  EXPECT_NEAR(a->Size().x, 500, 1e-3f);
}

TEST_F(LayoutTest, TextChildrenTakeTheirPreferredWidth) {
  UIRect* label = Child("Label", {10, 10});
  auto* text = label->sceneObject().AddComponent<Text>();
  text->SetText("Level 12");
  text->fontSize = 40;
  UIRect* icon = Child("Icon", {40, 40});
  group->controlChildWidth = true;
  ui->Layout();
  EXPECT_NEAR(label->Size().x, text->PreferredSize().x, 1e-3f);
  EXPECT_GT(label->Size().x, 100.f);
  EXPECT_NEAR(InRow(icon).min.x, label->Size().x, 1e-3f);
}

TEST_F(LayoutTest, WorldCanvasPlacesRectsThroughItsTransform) {
  UIRect* world = CreateCanvas(scene, "Gate label", CanvasMode::World);
  world->sizeDelta = {200, 100};
  world->transform().SetPosition({3, 2, 10});
  world->transform().SetLocalScale(glm::vec3(0.01f));
  UIRect* badge = CreateRect(*world, "Badge", {40, 40});
  badge->SetAnchors({1, 1}, {1, 1});  // the canvas's top-right corner
  badge->sceneObject().AddComponent<Image>();
  ui->Layout();
  // The badge's centre is 100 right and 50 up of the canvas centre: 1 m and 0.5 m at scale 0.01.
  const glm::vec3 p = badge->transform().Position();
  EXPECT_NEAR(p.x, 4.f, 1e-4f);
  EXPECT_NEAR(p.y, 2.5f, 1e-4f);
  EXPECT_NEAR(p.z, 10.f, 1e-4f);
  // In the canvas's drawing space (y down, as the renderer's world lists are).
  const RectArea drawn = badge->SpaceBounds();
  EXPECT_EQ(drawn.min, vec2(80, -70));
  EXPECT_EQ(drawn.max, vec2(120, -30));
  EXPECT_EQ(world->GetComponent<Canvas>()->ScaleFactor(), 1.f);
  // World labels take no pointer input.
  EXPECT_EQ(ui->Raycast({100, -50}), nullptr);
}

}  // namespace
