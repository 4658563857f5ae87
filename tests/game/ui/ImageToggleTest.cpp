/*
 * Checks that a toggle shows its state by swapping sprites: one for off, one for on and one for
 * disabled. The fixture places a single toggle at the centre of the canvas, and the tests change
 * it by scripted clicks or from code. In each case the sprite is read after at least one frame.
 */
#include "game/ui/ImageToggle.h"

#include <gtest/gtest.h>

#include "tests/game/ui/WidgetFixture.h"

namespace {

using engine::ui::SpriteId;

// The three ids differ, so comparing the sprite tells exactly which state is shown.
constexpr SpriteId kOff{1}, kOn{2}, kDisabled{3};

class ImageToggleTest : public widget_testing::WidgetFixture {
 protected:
  void SetUp() override {
    engine::Scene::BuildScope build(scene);
    toggle = AddAtCentre<game::ImageToggle>("Toggle");
    image = toggle->GetComponent<engine::ui::Image>();
    // The off sprite is the image's own starting sprite, while the other two are given to the
    // toggle.
    image->sprite = kOff;
    toggle->selectedSprite = kOn;
    toggle->disabledSprite = kDisabled;
  }
  void Tap() {
    input->Tap(NextFrame(), kCentre);
    Step(2);
  }
  game::ImageToggle* toggle = nullptr;
  engine::ui::Image* image = nullptr;
};

TEST_F(ImageToggleTest, ClickSwapsSpritesWithTheValueSquashesAndNeverTints) {
  Step();
  EXPECT_EQ(image->sprite, kOff);
  int changes = 0;
  auto sub = toggle->onValueChanged.Subscribe([&](bool) { ++changes; });

  input->Press(NextFrame(), kCentre);
  // Half a second lets the squash settle, so the scale can be compared with its end value.
  Step(30);
  EXPECT_NEAR(toggle->transform().LocalScale().x, game::ImageToggle::PressScaleFactor, 1e-3f);
  EXPECT_EQ(image->Tint(), engine::vec4(1.f)) << "no colour tint while pressed";
  input->Release(NextFrame());
  Step(30);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(image->sprite, kOn);
  EXPECT_NEAR(toggle->transform().LocalScale().x, 1.f, 1e-3f);

  Tap();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(image->sprite, kOff);
  // The held press with its release counts as one change and the tap as the second.
  EXPECT_EQ(changes, 2);
}

TEST_F(ImageToggleTest, DisabledShowsItsSpriteIgnoresClicksAndComesBackToTheValuesSprite) {
  toggle->SetIsOn(true);
  toggle->SetInteractable(false);
  Step();
  EXPECT_EQ(image->sprite, kDisabled);
  // The click must change neither the value nor the sprite. The toggle stays on underneath, which
  // is why the on sprite returns later.
  Tap();
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(image->sprite, kDisabled);
  toggle->SetInteractable(true);
  Step();
  EXPECT_EQ(image->sprite, kOn);
}

TEST_F(ImageToggleTest, AValueSetFromCodeShowsItsSpriteWithoutAnyStateChange) {
  toggle->Select();  // as the settings popup leaves its switches
  Step(2);
  ASSERT_EQ(image->sprite, kOff);
  // The toggle remains selected throughout, so no change of selection can refresh the picture. The
  // new value alone has to do it.
  toggle->SetIsOnWithoutNotify(true);
  Step();
  EXPECT_EQ(image->sprite, kOn);
  toggle->SetIsOnWithoutNotify(false);
  Step();
  EXPECT_EQ(image->sprite, kOff);
}

}  // namespace
