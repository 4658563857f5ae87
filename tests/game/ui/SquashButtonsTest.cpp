/*
 * Drives the two squash buttons with a scripted pointer and reads back scale, tint and sprite. A
 * press or release is stamped with the coming frame, so it takes effect only in the Step that
 * follows it. The plain button answers a press by scale alone, while the extended one also tints
 * its image and swaps in a second image when it is not interactable. Both must return to the scale
 * they started from.
 */
#include "game/ui/SquashButtons.h"

#include <gtest/gtest.h>

#include "tests/game/ui/WidgetFixture.h"

namespace {

using engine::ui::SelectionState;

class SquashButtons : public widget_testing::WidgetFixture {
 protected:
  float ScaleX(engine::Component* c) const { return c->transform().LocalScale().x; }
};

TEST_F(SquashButtons, PlainButtonShrinksSmoothlyToItsPressedSizeAndBackWithoutAnyColourChange) {
  game::GenericButton* button = nullptr;
  engine::ui::Image* image = nullptr;
  {
    // The scale of 2 is set inside the scope, before creation runs, so that the button finds it as
    // its resting size.
    engine::Scene::BuildScope build(scene);
    button = AddAtCentre<game::GenericButton>("Button");
    button->transform().SetLocalScale(engine::vec3(2.f));  // squashes from its own scale, not from 1
    image = button->GetComponent<engine::ui::Image>();
    image->sprite = engine::ui::SpriteId{3};
    button->transition = engine::ui::Transition::SpriteSwap;  // would swap, were the base transition run
    button->pressedSprite = engine::ui::SpriteId{4};
  }
  Step(2);

  input->Press(NextFrame(), kCentre);
  Step();
  EXPECT_EQ(button->State(), SelectionState::Pressed);
  // After a single frame the scale must lie between 1.86 and 2, so the press has started but is
  // not finished.
  EXPECT_GT(ScaleX(button), 2.f * 0.93f) << "eases, does not jump";
  EXPECT_LT(ScaleX(button), 2.f);
  Step(30);
  // Half a second is enough for the ease to settle at the pressed size, which is a factor of the
  // resting 2 and not an absolute scale.
  EXPECT_NEAR(ScaleX(button), 2.f * game::GenericButton::PressScaleFactor, 1e-3f);
  EXPECT_EQ(image->Tint(), engine::vec4(1.f));
  // Still sprite 3 while held: sprite 4 here would mean that the base transition had run.
  EXPECT_EQ(image->sprite, engine::ui::SpriteId{3});

  input->Release(NextFrame());
  Step(30);
  EXPECT_NEAR(ScaleX(button), 2.f, 1e-3f);
  EXPECT_EQ(image->Tint(), engine::vec4(1.f));
}

TEST_F(SquashButtons, ExtendedButtonTintsAsAButtonAndShowsItsDeactiveImageOnlyWhileDisabled) {
  engine::ui::UIRect* rect = engine::ui::CreateRect(*canvas, "Button", glm::vec2(200.f));
  auto* image = rect->sceneObject().AddComponent<engine::ui::Image>();
  engine::ui::UIRect* deactive = engine::ui::CreateRect(*rect, "Deactive", glm::vec2(200.f));
  auto* deactiveImage = deactive->sceneObject().AddComponent<engine::ui::Image>();
  game::GenericExtendedButton* button = nullptr;
  {
    engine::Scene::BuildScope build(scene);  // the scene sets fields before creation runs
    button = rect->sceneObject().AddComponent<game::GenericExtendedButton>();
    button->deactiveImage = deactiveImage;
  }
  // Checked before the first Step, so the image is already hidden when the scope closes and never
  // shows for a frame.
  EXPECT_FALSE(deactive->sceneObject().ActiveSelf()) << "hidden from creation";
  Step(2);
  EXPECT_FALSE(deactive->sceneObject().ActiveSelf());

  input->Press(NextFrame(), kCentre);
  Step(30);
  EXPECT_EQ(image->Tint(), button->colors.pressed);
  EXPECT_NEAR(ScaleX(button), game::GenericExtendedButton::PressScaleFactor, 1e-3f);
  input->Release(NextFrame());
  Step(30);
  EXPECT_EQ(image->Tint(), button->colors.normal);
  EXPECT_NEAR(ScaleX(button), 1.f, 1e-3f);

  button->SetInteractable(false);
  // One frame is enough both to show the image and to reach the full disabled tint; no fade is
  // waited for.
  Step();
  EXPECT_TRUE(deactive->sceneObject().ActiveSelf());
  EXPECT_EQ(image->Tint(), button->colors.disabled);
  button->SetInteractable(true);
  Step();
  EXPECT_FALSE(deactive->sceneObject().ActiveSelf());
}

}  // namespace
