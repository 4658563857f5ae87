/*
 * Follows one shine sweep through the location value that the effect writes to the image's
 * material. Initialize gives the image its own copy of the reference material, and from StartShine
 * on each frame moves the location towards 1. The test is one run in fixed order, since every
 * expected value builds on the sweep time left by the steps before it.
 */
#include "game/ui/UIShineEffect.h"

#include <gtest/gtest.h>

#include "tests/game/ui/WidgetFixture.h"

namespace {

class Shine : public widget_testing::WidgetFixture {
 protected:
  void SetUp() override {
    shine = AddAtCentre<game::UIShineEffect>("Button");
    image = shine->GetComponent<engine::ui::Image>();
    shine->referenceImage = image;
    shine->referenceShineMaterial = engine::Material::Create(engine::ShaderKind::Transparent);
  }
  // The fallback of -1 lies outside the sweep's range of 0 to 1, so a value never written cannot
  // pass for a position.
  float Location() const { return image->material->GetFloat(engine::property::kShineLocation, -1.f); }

  game::UIShineEffect* shine = nullptr;
  engine::ui::Image* image = nullptr;
};

TEST_F(Shine, SweepsItsOwnMaterialCopyAcrossInTwoAndAHalfSecondsFreezesWhenStoppedAndStartsOver) {
  shine->Initialize();
  ASSERT_TRUE(image->material);
  EXPECT_NE(image->material, shine->referenceShineMaterial) << "a copy: other buttons keep theirs";
  const auto copy = image->material;
  shine->Initialize();
  EXPECT_EQ(image->material, copy) << "once";

  Step(10);
  EXPECT_FALSE(image->material->HasFloat(engine::property::kShineLocation)) << "not shining yet";
  shine->StartShine();
  Step(75);  // 1.25 s
  EXPECT_NEAR(Location(), 0.5f, 1e-3f);
  shine->StopShine();
  Step(30);
  EXPECT_NEAR(Location(), 0.5f, 1e-3f) << "frozen";
  shine->StartShine();
  Step(75);
  // The second start resumes the sweep: 0.5 from before the stop plus 75 frames, another 1.25 of
  // 2.5 s, gives 1. A restart would stand at 0.5 here.
  EXPECT_NEAR(Location(), 1.f, 1e-3f);
  Step(4);  // a frame past the end resets the timer and the sweep starts again
  EXPECT_GT(Location(), 0.f);
  // A frame moves the location by 1/150, so even four full frames from zero stay below 0.027.
  EXPECT_LT(Location(), 0.03f);
  EXPECT_FALSE(shine->referenceShineMaterial->HasFloat(engine::property::kShineLocation));
}

}  // namespace
