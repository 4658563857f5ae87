/*
 * Checks that the steering hint appears on the first level only and goes away once the player
 * drags. Start does the shared work: it stores the level, builds the scene, waits for the menu and
 * taps into gameplay.
 */
#include "game/ui/LevelTutorialPresenter.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using game::GameState;

class Tutorial : public ui_testing::InterfaceFixture {
 protected:
  game::LevelTutorialPresenter* Start(int linearLevelIndex) {
    prefs().SetInt(game::PlayerPrefKeys::LinearLevelIndex, linearLevelIndex);
    Build();
    presenter = scene.FindFirstOfType<game::LevelTutorialPresenter>();
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. The tests
    // check the returned pointer themselves.
    EXPECT_TRUE(StepUntil(GameState::Menu, 240));
    input->Tap(engine::Time::FrameCount() + 1, {270.f, 700.f});
    EXPECT_TRUE(StepUntil(GameState::Gameplay, 10));
    Step(2);
    return presenter;
  }
  game::LevelTutorialPresenter* presenter = nullptr;
};

TEST_F(Tutorial, TheFirstLevelSaysDragToSteerUntilThePlayerDrags) {
  game::LevelTutorialPresenter* tutorial = Start(0);
  ASSERT_TRUE(tutorial);
  EXPECT_TRUE(tutorial->IsVisible());
  EXPECT_TRUE(tutorial->animation->ActiveInHierarchy());
  const long long f = engine::Time::FrameCount();
  input->Drag(f + 1, {270.f, 700.f}, {400.f, 700.f}, 10);
  // The drag is scripted over 10 frames from f + 1, so 14 steps cover it and leave a few frames
  // for the hint to hide.
  Step(14);
  EXPECT_FALSE(tutorial->IsVisible());
  EXPECT_FALSE(tutorial->animation->ActiveSelf());
}

TEST_F(Tutorial, LaterLevelsShowNoTutorial) {
  game::LevelTutorialPresenter* tutorial = Start(1);
  // The presenter exists on later levels too, so the hint's absence is checked through its
  // visibility.
  ASSERT_TRUE(tutorial);
  EXPECT_FALSE(tutorial->IsVisible());
}

}  // namespace
