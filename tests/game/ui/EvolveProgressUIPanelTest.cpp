/*
 * Runs the full main scene on a level with an evolve turret and watches the progress bar follow
 * the tracker. One test feeds the tracker directly and times the fill, the other raises the
 * turret's scatter event and follows a mine until it is destroyed. Both start from the menu state
 * that SetUp waits for.
 */
#include "game/ui/EvolveProgressUIPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/level/GameplayController.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/elements/EvolveProgressTracker.h"
#include "game/elements/EvolveTurret.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using game::GameState;

class EvolveBar : public ui_testing::InterfaceFixture {
 protected:
  void SetUp() override {
    // The index counts from zero, and it is stored before Build so that the scene starts on that
    // level.
    prefs().SetInt(game::PlayerPrefKeys::LinearLevelIndex, 2);  // the third level has an evolve turret
    Build();
    ASSERT_TRUE(StepUntil(GameState::Menu, 240));
    panel = scene.FindFirstOfType<game::EvolveProgressUIPanel>();
    ASSERT_TRUE(panel);
    tracker = scene.FindFirstOfType<game::GameplayController>()->GetEvolveProgressTracker();
    ASSERT_TRUE(tracker);
  }
  float Fill() const { return panel->evolveProgressBar->FillAmount(); }

  game::EvolveProgressUIPanel* panel = nullptr;
  game::EvolveProgressTracker* tracker = nullptr;
};

TEST_F(EvolveBar, ShowsInTheMenuRisesAtHalfABarASecondAndDropsAtOnce) {
  EXPECT_TRUE(panel->IsShown());
  EXPECT_NEAR(Fill(), 0.f, 1e-5f);
  tracker->AddToTemporary(45.f);  // three quarters of the first 60
  EXPECT_NEAR(panel->TargetProgress01(), 0.75f, 1e-4f);
  EXPECT_EQ(panel->evolveProgressBar->Color(), panel->progressFillColor);
  // Thirty frames are half a second, which at half a bar per second gives 0.25. The next sixty add
  // 0.5, so the bar just reaches its target of 0.75.
  Step(30);
  EXPECT_NEAR(Fill(), 0.25f, 0.01f);
  Step(60);
  EXPECT_NEAR(Fill(), 0.75f, 1e-4f);
  EXPECT_NE(panel->evolveProgressBar->Color(), panel->progressFillColor);  // its own colour once there
  tracker->LevelPrepared();  // the level's crates are forgotten
  // One frame at the rising speed would change the bar by less than 0.01, so an empty bar here
  // proves that the drop is not animated.
  Step(1);
  EXPECT_NEAR(Fill(), 0.f, 1e-5f);
}

TEST_F(EvolveBar, MinesThrownByTheLevelsCratesFlyIntoTheBarAndAreGone) {
  input->Tap(engine::Time::FrameCount() + 1, {270.f, 700.f});
  ASSERT_TRUE(StepUntil(GameState::Gameplay, 10));
  auto* turret = scene.FindFirstOfType<game::EvolveTurret>();
  ASSERT_TRUE(turret) << "level 3 has an evolve turret";
  engine::SceneObject* mine = scene.CreateObject("Mine", &turret->sceneObject());
  // The Ref can be asked whether the object still exists. The plain pointer cannot, and it must
  // not be used once the mine is gone.
  engine::Ref<engine::SceneObject> alive(mine);
  // Raising the event by hand stands for a broken crate, so the test needs no shooting.
  turret->OnEvolveTurretMineTransformObjectScattered.Invoke(mine->transform());
  Step(5);
  ASSERT_TRUE(alive.Get());
  EXPECT_NE(mine->transform().Parent(), &turret->transform());  // riding with the camera now
  Step(10);
  EXPECT_FALSE(alive.Get());
  EXPECT_NE(panel->transform().LocalScale(), engine::vec3(1.f));  // the bar punches
}

}  // namespace
