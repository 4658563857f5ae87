/*
 * Tests a hand image that replaces the system cursor while EnableCursorImage is set. The first
 * fixture builds three bare images and a widget, to check position, press look and click flash in
 * isolation. The second runs the whole main scene, to check that the hand lies under the pointer
 * without blocking taps. The flag is read while running, so the tests switch it between frames.
 */
#include "game/ui/ImageCursorWidget.h"

#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "game/core/config/GameConfigs.h"
#include "tests/game/ui/InterfaceFixture.h"
#include "tests/game/ui/WidgetFixture.h"

namespace {

class HandCursor : public widget_testing::WidgetFixture {
 protected:
  void SetUp() override {
    // The widget reads its flag from the shared configuration, so a default copy is installed for
    // each test, with the cursor image switched off.
    game::GameConfigs::InstallCopy(game::GameConfigs{});
    engine::Scene::BuildScope build(scene);
    engine::ui::UIRect* hands = engine::ui::CreateRect(*canvas, "Hands", glm::vec2(1080.f, 1920.f));
    const auto image = [&](const char* name) {
      return engine::ui::CreateRect(*hands, name, glm::vec2(80.f))->sceneObject().AddComponent<engine::ui::Image>();
    };
    open = image("Open");
    closed = image("Closed");
    click = image("Click");
    widget = scene.CreateObject("Cursor")->AddComponent<game::ImageCursorWidget>();
    widget->cursorImageOpen = open;
    widget->cursorImageClosed = closed;
    widget->clickImage = click;
    // Only green and blue are below 1, so the green channel later tells whether the tint has been
    // applied.
    widget->clickColor = engine::vec4(1.f, 0.5f, 0.5f, 1.f);
  }
  void TearDown() override {
    // Cursor visibility and the configuration outlive the scene, so both are put back for the
    // tests that follow.
    engine::Platform::Current().SetCursorVisible(true);
    game::GameConfigs::ClearInstance();
  }
  static bool Shown(engine::ui::Image* image) { return image->sceneObject().ActiveSelf(); }

  engine::ui::Image *open = nullptr, *closed = nullptr, *click = nullptr;
  game::ImageCursorWidget* widget = nullptr;
};

TEST_F(HandCursor, SwitchedOffTheHandsStayHiddenAndTheSystemCursorShows) {
  input->Tap(NextFrame(), kCentre);
  Step(5);
  EXPECT_FALSE(Shown(open));
  EXPECT_FALSE(Shown(closed));
  EXPECT_FALSE(Shown(click));
  EXPECT_TRUE(engine::Platform::Current().CursorVisible());
}

TEST_F(HandCursor, SwitchedOnTheHandFollowsThePointerClosesWhileHeldAndEachPressFlashes) {
  game::GameConfigs::Instance().EnableCursorImage = true;
  // One pixel is two canvas units here, and y changes sign because pixels count downwards: (50,
  // -100) becomes (100, 200).
  const glm::vec2 pixel = kCentre + glm::vec2(50.f, -100.f);  // canvas units (100, 200) from the centre
  input->MoveTo(NextFrame(), pixel);
  Step(2);
  EXPECT_FALSE(engine::Platform::Current().CursorVisible());
  EXPECT_TRUE(Shown(open));
  EXPECT_FALSE(Shown(closed));
  EXPECT_FALSE(Shown(click));
  EXPECT_NEAR(open->transform().LocalPosition().x, 100.f, 0.5f);
  EXPECT_NEAR(open->transform().LocalPosition().y, 200.f, 0.5f);

  input->Press(NextFrame(), pixel);
  Step();
  EXPECT_FALSE(Shown(open));
  EXPECT_TRUE(Shown(closed));
  Step();  // the flash starts with the next frame's tweens
  EXPECT_TRUE(Shown(click));
  EXPECT_NEAR(click->transform().LocalPosition().y, 200.f, 0.5f);
  // Half a second is enough for the press tweens to settle at their end values and for the shorter
  // flash to finish.
  Step(30);
  EXPECT_NEAR(closed->transform().LocalScale().x, widget->clickScale, 1e-3f);
  EXPECT_NEAR(closed->Color().g, 0.5f, 1e-3f);
  EXPECT_FALSE(Shown(click)) << "the flash is over after 0.2 s";
  // The flash grows as it plays and keeps its last size once hidden, so its scale can still be
  // read here.
  EXPECT_GT(click->transform().LocalScale().x, 1.4f);

  input->Release(NextFrame());
  Step(30);
  EXPECT_TRUE(Shown(open));
  // Releasing has to undo both the scale and the tint, or the open hand would keep the pressed
  // look.
  EXPECT_NEAR(open->transform().LocalScale().x, 1.f, 1e-3f);
  EXPECT_NEAR(open->Color().g, 1.f, 1e-3f);
}

class CursorInTheGame : public ui_testing::InterfaceFixture {};

TEST_F(CursorInTheGame, TheHandShowsOverTheMenuOnlyWithTheFlagAndNeverTakesTheTap) {
  Build();
  ASSERT_TRUE(StepUntil(game::GameState::Menu, 240));
  auto* cursor = scene.FindFirstOfType<game::ImageCursorWidget>();
  ASSERT_NE(cursor, nullptr);
  engine::ui::Image* hand = cursor->cursorImageOpen.Get();
  const glm::vec2 pixel(270.f, 700.f);  // the game view below the menu's title
  input->MoveTo(engine::Time::FrameCount() + 1, pixel);
  Step(2);
  // The flag is still off here, so moving the pointer alone must not bring up the hand.
  EXPECT_FALSE(hand->sceneObject().ActiveInHierarchy());

  game::GameConfigs::Instance().EnableCursorImage = true;
  Step(2);
  EXPECT_TRUE(hand->sceneObject().ActiveInHierarchy());
  Step();  // the rects are laid out at the start of a frame, from where the hand was put in the last
  EXPECT_TRUE(hand->GetComponent<engine::ui::UIRect>()->ContainsSpacePoint(pixel)) << "under the pointer";
  // The hand was just shown to cover this pixel, so the tap can start the game only if the image
  // lets it through.
  input->Tap(engine::Time::FrameCount() + 1, pixel);
  EXPECT_TRUE(StepUntil(game::GameState::Gameplay, 10)) << "the tap reaches the game view through the hand";
  game::GameConfigs::Instance().EnableCursorImage = false;
  // Clearing the flag while the game runs must hide the hand and also give the system cursor back.
  Step(2);
  EXPECT_FALSE(hand->sceneObject().ActiveInHierarchy());
  EXPECT_TRUE(engine::Platform::Current().CursorVisible());
}

}  // namespace
