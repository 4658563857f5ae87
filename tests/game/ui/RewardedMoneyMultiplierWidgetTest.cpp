// The bonus bar: the zone under the pointer at the zones' boundaries, on either side; the swing; the
// bar's texts; and a change of zone raised once.
#include "game/ui/RewardedMoneyMultiplierWidget.h"

#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

namespace {

// The bar is built by hand, with a pointer object and one text per segment. The constructor leaves
// Initialize to the tests, so a test can subscribe first and catch the value raised while the bar
// is set up.
class MultiplierWidget : public game_testing::GameFixture {
 protected:
  MultiplierWidget() {
    engine::Scene::BuildScope scope(scene);
    widget = scene.CreateObject("Bar")->AddComponent<game::RewardedMoneyMultiplierWidget>();
    pointer = scene.CreateObject("Pointer");
    widget->pointerRotateTransform = pointer;
    for (auto& text : widget->multiplierTexts) {
      engine::SceneObject* o = scene.CreateObject("Segment");
      o->AddComponent<engine::ui::UIRect>();
      text = o->AddComponent<engine::ui::Text>();
    }
  }
  game::RewardedMoneyMultiplierWidget* widget = nullptr;
  engine::SceneObject* pointer = nullptr;
};

TEST_F(MultiplierWidget, TheZonesPayThreeTwoAndOneAndAHalfUpToTheirBoundaries) {
  // Boundaries belong to the better zone: 8 still pays 3 and 17 still pays 2. The sign does not
  // matter, and angles past 180 wrap: 352 counts as -8, 343 as -17 and 342.9 as -17.1, just
  // outside the zone of 2.
  const struct {
    float degrees, value;
  } cases[] = {{0.f, 3.f},   {8.f, 3.f},    {8.01f, 2.f},  {17.f, 2.f},  {17.01f, 1.5f}, {27.f, 1.5f},
               {-8.f, 3.f},  {-8.01f, 2.f}, {352.f, 3.f},  {343.f, 2.f}, {342.9f, 1.5f}, {180.f, 1.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(widget->MultiplierForAngle(c.degrees), c.value) << c.degrees;
}

TEST_F(MultiplierWidget, ThePointerSwingsAndEachZoneChangeIsRaisedOnce) {
  std::vector<float> changes;
  auto sub = widget->OnCurrentMultiplierValueChanged.Subscribe([&](float v) { changes.push_back(v); });
  widget->Initialize();
  EXPECT_EQ(widget->multiplierTexts[0]->GetText(), "x1.5");
  EXPECT_EQ(widget->multiplierTexts[1]->GetText(), "x2");
  EXPECT_EQ(widget->multiplierTexts[2]->GetText(), "3");
  EXPECT_EQ(widget->multiplierTexts[4]->GetText(), "x1.5");
  EXPECT_FLOAT_EQ(widget->SwingAngle(0.f), 27.f);
  // Halfway through the 1.5 s half swing. Near zero EXPECT_FLOAT_EQ would allow almost no rounding
  // error, hence a fixed tolerance.
  EXPECT_NEAR(widget->SwingAngle(0.75f), 0.f, 1e-4f);
  EXPECT_FLOAT_EQ(widget->SwingAngle(1.5f), -27.f);
  EXPECT_FLOAT_EQ(widget->CurrentMultiplierValue(), 1.5f);  // starts at the edge, paused
  ASSERT_EQ(changes, (std::vector<float>{1.5f}));
  Step(30);
  EXPECT_FLOAT_EQ(widget->CurrentMultiplierValue(), 1.5f);  // still paused

  widget->SetPauseState(false);
  std::vector<float> seen;
  for (int f = 0; f < 90; ++f) {  // the first half swing, +27 to -27 degrees
    Step(1);
    seen.push_back(widget->CurrentMultiplierValue());
  }
  // From 27 to -27 the pointer crosses 17, 8, -8 and -17, so four changes follow the 1.5 raised at
  // the start. A value raised on every frame would make this list far longer.
  EXPECT_EQ(changes, (std::vector<float>{1.5f, 2.f, 3.f, 2.f, 1.5f}));
  widget->SetPauseState(true);
  const float frozen = pointer->transform().LocalEulerAngles().z;
  Step(20);
  EXPECT_FLOAT_EQ(pointer->transform().LocalEulerAngles().z, frozen);
}

}  // namespace
