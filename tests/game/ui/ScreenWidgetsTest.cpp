// The squash buttons and the image switches as the screens place them: every button of the
// interface squashes while held and still clicks when let go, the settings switches show the sprite
// of their value (also when a key changes it behind the open popup), and the finish stage pops its
// buttons in through holders, so that the pop-in and the squash never fight over one scale.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/feedback/AudioManager.h"
#include "game/ui/ImageToggle.h"
#include "game/ui/SquashButtons.h"
#include "game/ui/UpgradeFinishPanelStage.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using game::GameState;

class ScreenWidgets : public ui_testing::InterfaceFixture {
 protected:
  static glm::vec2 Centre(engine::ui::Selectable& selectable) {
    return selectable.sceneObject().GetComponent<engine::ui::UIRect>()->SpaceBounds().Center();
  }
  static float WorldScaleX(engine::ui::Selectable& selectable) { return selectable.transform().LossyScale().x; }
};

TEST_F(ScreenWidgets, EveryButtonSquashesWhileHeldAndClicksAndTheSwitchesShowTheirValue) {
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 120));
  int buttons = 0;
  for (engine::ui::Button* button : scene.FindAllOfType<engine::ui::Button>(true)) {
    EXPECT_NE(dynamic_cast<game::GenericButton*>(button), nullptr) << button->sceneObject().Name();
    ++buttons;
  }
  EXPECT_GT(buttons, 10);

  Click(*menu->settingsButton);
  ASSERT_TRUE(settings->IsShown());
  auto* sound = dynamic_cast<game::ImageToggle*>(settings->soundToggle.Get());
  ASSERT_NE(sound, nullptr);
  auto* track = sound->GetComponent<engine::ui::Image>();
  const engine::ui::SpriteAtlas& atlas = engine::ui::SpriteAtlas::Default();
  ASSERT_TRUE(game::AudioManager::IsSoundEnabled());
  EXPECT_EQ(track->sprite, atlas.Find("switch_on"));
  Click(*sound);
  EXPECT_FALSE(game::AudioManager::IsSoundEnabled());
  EXPECT_EQ(track->sprite, atlas.Find("switch_off"));
  Key(SDLK_m);  // behind the open popup: the switch's value is set from code
  ASSERT_TRUE(sound->IsOn());
  EXPECT_EQ(track->sprite, atlas.Find("switch_on"));

  engine::ui::Button& close = *settings->closeButton.Get();
  input->Press(engine::Time::FrameCount() + 1, Centre(close));
  Step(30);
  EXPECT_NEAR(close.transform().LocalScale().x, game::GenericButton::PressScaleFactor, 1e-3f);
  EXPECT_TRUE(settings->IsShown());
  input->Release(engine::Time::FrameCount() + 1);
  Step(30);
  EXPECT_FALSE(settings->IsShown()) << "the squashed button still clicks";
  EXPECT_NEAR(close.transform().LocalScale().x, 1.f, 1e-3f);
}

TEST_F(ScreenWidgets, TheFinishStagePopsItsButtonInFromNothingAndLeavesItsOwnScaleToTheSquash) {
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 120));
  auto* upgrades = scene.FindFirstOfType<game::UpgradeFinishPanelStage>();
  ASSERT_NE(upgrades, nullptr);
  engine::ui::Button& next = *upgrades->continueButton.Get();
  // Nothing earned: the bonus stage passes at once and the upgrade stage shows.
  game->OnGameStateChanged.Invoke(GameState::Gameplay, GameState::FinishSuccess);
  ASSERT_TRUE(log.Contains("finish stage shown: UpgradeStage", engine::LogLevel::Info));
  // A frame later the pop-in has hardly begun (or is still in its delay): the button is not seen at
  // its full size meanwhile.
  Step(1);
  EXPECT_LT(WorldScaleX(next), 0.5f * WorldScaleX(*menu->settingsButton));
  EXPECT_FLOAT_EQ(next.transform().LocalScale().x, 1.f);
  Step(60);
  EXPECT_NEAR(WorldScaleX(next), WorldScaleX(*menu->settingsButton), 1e-3f) << "popped in to full size";
}

}  // namespace
