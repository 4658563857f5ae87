// The deflect demo as the executable builds it (--demo-deflect), run headless to the end of the
// first level: throwers fire, the player catches and deflects, skills add shots, swords change;
// unloading it with shots and digits in flight frees each of them once.
#include <gtest/gtest.h>

#include "content/demo/DeflectDemo.h"
#include "content/scene/MainScene.h"
#include "engine/app/Options.h"
#include "game/player/BulletToNumberConvertor.h"
#include "game/player/Digit.h"
#include "game/player/Projectile.h"
#include "tests/game/GameFixture.h"

namespace {

class DeflectDemoRun : public game_testing::GameFixture {};

TEST_F(DeflectDemoRun, RunsTheFirstLevelToItsEndDeflectingAsItGoes) {
  content::LaunchSettings settings;
  settings.demoDeflect = true;
  engine::AppOptions options;
  options.mode = engine::RunMode::Headless;
  ASSERT_TRUE(content::BuildMainScene(scene, options, settings));
  auto* flow = scene.FindFirstOfType<content::DeflectDemoFlow>();
  ASSERT_NE(flow, nullptr);

  bool sawDigits = false;
  for (int frame = 0; frame < 60 * 60 && !flow->IsFinished(); ++frame) {
    Step(1);
    if (!sawDigits && frame % 10 == 0)
      for (game::Digit* digit : scene.FindAllOfType<game::Digit>())
        if (digit->sceneObject().ActiveInHierarchy()) sawDigits = true;
  }
  ASSERT_TRUE(flow->IsFinished()) << flow->Tally().Summary();
  const content::DeflectTally& tally = flow->Tally();
  EXPECT_GT(tally.fired, 0);
  EXPECT_GT(tally.caught, 0);
  EXPECT_EQ(tally.caught, tally.deflected);
  EXPECT_GE(tally.skillShots, 1);
  EXPECT_GE(tally.swordChanges, 1);
  EXPECT_LE(tally.caught + tally.missed, tally.fired);
  EXPECT_TRUE(sawDigits);
  // The run ends at the end of the road, or on a block of the pre-ending grid.
  EXPECT_TRUE(log.Contains("deflect demo: end of the road: " + tally.Summary(), engine::LogLevel::Info) ||
              log.Contains("deflect demo: the player died: " + tally.Summary(), engine::LogLevel::Info));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DeflectDemoRun, UnloadingMidFlightFreesEveryShotAndDigitOnce) {
  content::LaunchSettings settings;
  settings.demoDeflect = true;
  ASSERT_TRUE(content::BuildMainScene(scene, engine::AppOptions{}, settings));
  auto* flow = scene.FindFirstOfType<content::DeflectDemoFlow>();
  ASSERT_NE(flow, nullptr);
  bool inFlight = false;
  for (int frame = 0; frame < 60 * 30 && !inFlight; ++frame) {
    Step(1);
    int flying = 0;
    for (game::Projectile* p : scene.FindAllOfType<game::Projectile>())
      if (p->sceneObject().ActiveInHierarchy() && p->IsDeflected()) ++flying;
    inFlight = flying >= 2;
  }
  ASSERT_TRUE(inFlight);
  scene.DestroyAll();
  Step(2);
  EXPECT_TRUE(scene.FindAllOfType<game::Projectile>().empty());
  EXPECT_TRUE(scene.FindAllOfType<game::Digit>().empty());
  EXPECT_TRUE(log.Contains("deflect demo: stopped before the end", engine::LogLevel::Info));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
