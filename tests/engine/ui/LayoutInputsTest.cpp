// A canvas laid out only when its inputs change: every kind of change its layout reads is seen.
#include <functional>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine::ui;
using glm::vec2;

// Builds a settled canvas with a row whose layout group sizes its children, plus an image outside
// that row. Rects placed by their own anchors and rects placed by a group can then be changed
// separately.
class LayoutInputsTest : public ui_test::UiFixture {
 protected:
  LayoutInputsTest() {
    row = CreateRect(*canvas, "Row", {600, 100});
    // Row spans y 450 to 550, clear of Free, which reaches only y 200 even once a case doubles its
    // scale. Pointer checks on Free therefore never land on the row.
    row->anchoredPosition = {0, 500};
    auto* group = row->sceneObject().AddComponent<HorizontalLayoutGroup>();
    group->controlChildWidth = true;
    group->spacing = 10;
    // The width of 10 is only a start: with controlChildWidth set, the group replaces it with the
    // text's preferred width.
    label = CreateRect(*row, "Label", {10, 50})->sceneObject().AddComponent<Text>();
    label->SetText("Level 1");
    icon = CreateRect(*row, "Icon", {40, 40});
    free = AddImage("Free", {0, 0}, {200, 200});
    ui->Layout();
    ui->Layout();
  }
  // The centre of a rect in window pixels.
  static vec2 Pixel(const UIRect* r) { return r->SpaceBounds().Center(); }
  // Measured from the row's left edge, so the result depends on the children before the icon and
  // not on where the row sits.
  float IconX() const { return icon->CanvasRect().min.x - row->CanvasRect().min.x; }

  UIRect* row;
  Text* label;
  UIRect* icon;
  Image* free;
};

// The cases run in order on one canvas and each inherits what earlier ones left behind, so moving
// or removing one can change the numbers expected later. The scale of 2, for example, stays set,
// which is why a sizeDelta of 150 by 40 later measures 300 by 80.
TEST_F(LayoutInputsTest, EachChangeToWhatTheLayoutReadsIsLaidOutAtTheNextPass) {
  UIRect* rect = ui_test::RectOf(free);
  UIRect* inner = ui_test::RectOf(AddImage("Inner", {10, 0}, {20, 20}, rect));
  ui->Layout();
  ui->Layout();
  // Captured by reference: the case that adds the element fills it in, and the case after that
  // reads it.
  Image* added = nullptr;
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"an anchored position written", [&] { rect->anchoredPosition = {100, 0}; },
       [&] {
         EXPECT_EQ(rect->CanvasRect().Center(), vec2(100, 0));
         EXPECT_EQ(inner->CanvasRect().Center(), vec2(110, 0)) << "what lies under a moved rect moves with it";
       }},
      {"the transform moved, as a tween does", [&] { rect->transform().SetLocalPosition({-50, 20, 0}); },
       [&] {
         EXPECT_EQ(rect->anchoredPosition, vec2(-50, 20));
         EXPECT_EQ(rect->CanvasRect().Center(), vec2(-50, 20));
         EXPECT_EQ(ui->Raycast(Pixel(inner)), inner->GetComponent<Image>());
       }},
      {"the transform scaled", [&] { rect->transform().SetLocalScale(glm::vec3(2.f)); },
       [&] {
         EXPECT_EQ(rect->CanvasRect().Size(), vec2(400, 400));
         // The parent's scale also stretches the child's offset: -50 + 2 * 10 = -30.
         EXPECT_EQ(inner->CanvasRect().Center(), vec2(-30, 20));
       }},
      {"a moved rect and a change elsewhere together",
       [&] {
         rect->anchoredPosition = {0, 0};
         icon->sceneObject().SetActive(false);
       },
       [&] {
         EXPECT_EQ(rect->CanvasRect().Center(), vec2(0, 0));
         EXPECT_FALSE(icon->sceneObject().ActiveInHierarchy());
         // Brings the icon back for the later row cases; the second pass in the loop absorbs this
         // change.
         icon->sceneObject().SetActive(true);
       }},
      {"a size written", [&] { rect->sizeDelta = {150, 40}; },
       [&] { EXPECT_EQ(rect->CanvasRect().Size(), vec2(300, 80)); }},
      {"the window resized", [&] { ui->SetWindowSizeOverride(vec2(1080, 1920)); },
       [&] { EXPECT_NEAR(rect->SpaceBounds().Size().x, 300.f, 1e-3f) << "one pixel per unit now"; }},
      {"a text sized by its row changed", [&] { label->SetText("Level 1 of the first world"); },
       [&] {
         EXPECT_NEAR(ui_test::RectOf(label)->Size().x, label->PreferredSize().x, 1e-3f);
         // The label starts at the row's left edge, so the icon follows after its width plus the
         // spacing of 10.
         EXPECT_NEAR(IconX(), label->PreferredSize().x + 10.f, 1e-3f);
       }},
      {"a child of the row hidden", [&] { label->sceneObject().SetActive(false); },
       [&] { EXPECT_NEAR(IconX(), 0.f, 1e-3f); }},
      {"a group stops blocking the pointer",
       [&] { rect->sceneObject().AddComponent<UIGroup>()->blocksPointer = false; },
       [&] { EXPECT_FALSE(ui->IsOverUI(Pixel(rect))); }},
      {"a group blocks again", [&] { rect->GetComponent<UIGroup>()->blocksPointer = true; },
       [&] { EXPECT_TRUE(ui->IsOverUI(Pixel(rect))); }},
      {"an element added", [&] { added = AddImage("Added", {300, -400}, {100, 100}); },
       [&] {
         EXPECT_TRUE(ui_test::RectOf(added)->HasLayout());
         EXPECT_EQ(ui->Raycast(Pixel(ui_test::RectOf(added))), added);
       }},
      {"its image disabled", [&] { added->SetEnabled(false); },
       [&] { EXPECT_FALSE(ui->IsOverUI(Pixel(ui_test::RectOf(added)))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    // A single pass must be enough for the check to hold.
    ui->Layout();
    c.check();
    ui->Layout();  // the pass after a change lays out again; the next change meets a settled canvas
  }
}

}  // namespace
