#include "game/elements/SwordGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/elements/SwordGateBoxUI.h"
#include "game/elements/Turret.h"
#include "tests/game/SoundRecorder.h"
#include "tests/game/elements/SwordGateTestSupport.h"
#include "tests/game/player/WeaponTestSupport.h"

using engine::vec3;
using namespace sword_gate_testing;

namespace {

class SwordGateLevelTest : public SwordGateTest {
 protected:
  static std::string Label(engine::ui::Text* text) { return text->GetText(); }
  void ExpectState(const game::SwordGate& gate, int level, float progress, float target) {
    EXPECT_EQ(gate.readableLinearLevel, level);
    EXPECT_FLOAT_EQ(gate.Progress(), progress);
    EXPECT_FLOAT_EQ(gate.Target(), target);
    EXPECT_EQ(Label(gate.currentLevelText), std::to_string(level));
    // A carried progress past the new target shows as a full bar.
    EXPECT_FLOAT_EQ(gate.progressFillBar->FillAmount(), std::min(progress / target, 1.f));
  }
};

// Targets [10, 20] continue 30, 40, ... ; the main gun has three sword levels.
TEST_F(SwordGateLevelTest, HitsRaiseTheLevelByOneAtMostAndCarryTheRest) {
  struct Case {
    const char* what;
    std::vector<float> hits;
    int level;
    float progress, target;
  } cases[] = {
      {"short of the first target", {4.f, 5.f}, 1, 9.f, 10.f},
      {"13 from level 1", {13.f}, 2, 3.f, 20.f},
      {"exactly the target", {10.f}, 2, 0.f, 20.f},
      {"two targets in one hit: one level, the rest carried", {35.f}, 2, 25.f, 20.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::SwordGate* gate = AddGate(1, 1);
    gate->Initialize(2);
    ExpectState(*gate, 1, 0.f, 10.f);
    EXPECT_EQ(Label(gate->nextLevelText), "2");
    for (float hit : c.hits) gate->IncreaseProgress(hit, vec3(0.f, 1.f, 30.f));
    ExpectState(*gate, c.level, c.progress, c.target);
    EXPECT_FALSE(gate->IsReachedMaxTargetLevel());
  }
}

TEST_F(SwordGateLevelTest, TheLastLevelFillsTheBarRaisesItsEventOnceAndRestsTheTurret) {
  struct Case {
    const char* what;
    int authoredLevel;
    std::vector<float> hits;
    int lastLevel;
    float lastTarget;
  } cases[] = {
      // The carried 25 is past the target for level 3, so a hit of nothing raises it again; level 3
      // is the highest, so that is the end.
      {"from level 1, carrying over", 1, {35.f, 0.f}, 3, 20.f},
      // Authored above the highest level, clamped to 3: the bar fills toward level 4 (30), and the
      // gate then counts one past the highest.
      {"clamped at the highest level", 7, {29.f, 1.f}, 4, 30.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::SwordGate* gate = AddGate(c.authoredLevel, 1);
    int noMoreProgress = 0, increases = 0;
    auto a = gate->OnNoMoreTargetProgressLeft.Subscribe([&](game::SwordGate&) { ++noMoreProgress; });
    auto b = gate->OnProgressIncreased.Subscribe([&](game::SwordGate&, vec3, vec3) { ++increases; });
    gate->Initialize(2);
    EXPECT_EQ(gate->MaxReadableLinearLevel(), 3);
    EXPECT_EQ(Label(gate->nextLevelText), c.authoredLevel > 3 ? "3" : "2");
    gate->turret->EnableLockToTarget(vec3(0.f, 0.f, 10.f));
    for (float hit : c.hits) gate->IncreaseProgress(hit, vec3(0.f, 1.f, 30.f));
    EXPECT_TRUE(gate->IsReachedMaxTargetLevel());
    EXPECT_EQ(noMoreProgress, 1);
    EXPECT_FALSE(gate->turret->LockedToTarget());
    // The bar full, the next label held at the highest.
    ExpectState(*gate, c.lastLevel, c.lastTarget, c.lastTarget);
    EXPECT_EQ(Label(gate->nextLevelText), "3");
    // From now on hits do nothing at all.
    const int raised = increases;
    gate->IncreaseProgress(50.f, vec3(0.f, 1.f, 30.f));
    EXPECT_EQ(increases, raised);
    ExpectState(*gate, c.lastLevel, c.lastTarget, c.lastTarget);
    EXPECT_EQ(noMoreProgress, 1);
  }
}

TEST_F(SwordGateLevelTest, EmptyProgressTableShowsAFullBarInsteadOfDividingByZero) {
  configs().SwordGateProgressPerLevel.clear();
  game::SwordGate* gate = AddGate(1, 1);
  gate->Initialize(2);
  EXPECT_FLOAT_EQ(gate->progressFillBar->FillAmount(), 1.f);
}

TEST_F(SwordGateTest, BoxesShowTheSwordOfTheGateLevelWithItsDeflectCountAndWholeDamage) {
  game::SwordGate* gate = AddGate(2, 3);
  manager->OnInitialize();
  ASSERT_EQ(gate->Boxes().size(), 3u);
  ASSERT_TRUE(Icon(2));
  ASSERT_NE(Icon(2), Icon(3));
  for (game::SwordGateBoxUI* box : gate->Boxes()) {
    EXPECT_EQ(&box->sceneObject().transform().Parent()->sceneObject(), &gate->swordIconsContainer->sceneObject());
    EXPECT_EQ(box->imageComponent->sprite, Icon(2));
    // Level index 1: deflect count 5, damage 2 x 4.75 = 9.5 shown as 9.
    EXPECT_EQ(box->deflectCountText->GetText(), "5");
    EXPECT_EQ(box->damageCountText->GetText(), "9");
  }
  // A level up changes the icons at once; the numbers wait for the gameplay's refresh.
  gate->IncreaseProgress(20.f, vec3(0.f, 1.f, 30.f));
  EXPECT_EQ(gate->Boxes()[0]->imageComponent->sprite, Icon(3));
  EXPECT_EQ(gate->Boxes()[0]->deflectCountText->GetText(), "5");
  damagePerLevel = 10.f;
  gate->UpdateBoxesTexts();
  for (game::SwordGateBoxUI* box : gate->Boxes()) {
    EXPECT_EQ(box->deflectCountText->GetText(), "7");
    EXPECT_EQ(box->damageCountText->GetText(), "30");
  }
}

TEST_F(SwordGateTest, ConsumingHandsOutTheLevelAndSwordsOnceAndSwitchesTheGateOff) {
  game_testing::SoundRecorder sounds(scene);
  game::SwordGate* gate = AddGate(2, 3);
  manager->OnInitialize();
  int consumed = 0;
  auto s = gate->OnConsumed.Subscribe([&](game::SwordGate& g) {
    EXPECT_EQ(&g, gate);
    ++consumed;
  });
  EXPECT_EQ(gate->Consume(), std::make_pair(2, 3));
  EXPECT_EQ(consumed, 1);
  EXPECT_TRUE(gate->IsConsumed());
  EXPECT_FALSE(gate->boxCollider->Enabled());
  EXPECT_FALSE(gate->canvas->Enabled());
  EXPECT_TRUE(gate->consumeParticle->IsPlaying());
  EXPECT_EQ(sounds.Playing(game::SoundID::HitGate), 1);
  // Asked again (a second contact in the same frame), it gives nothing more.
  EXPECT_EQ(gate->Consume().second, 0);
  EXPECT_EQ(consumed, 1);
}

// A projectile deflected back along the road meets the gate's trigger through the physics and
// delivers its damage to the gate.
TEST_F(SwordGateTest, ADeflectedShotThroughThePhysicsRaisesTheProgress) {
  game::SwordGate* gate = AddGate(1, 1, vec3(0.f, 0.f, 8.f));
  manager->OnInitialize();
  Step();
  engine::Ref<game::Projectile> shot =
      weapon_testing::LaunchProjectile(vec3(0.5f, 1.5f, 0.f), vec3(0.f, 0.f, 1.f), 30.f, 50.f, true, 13.f);
  Step(30);
  EXPECT_FALSE(shot);
  EXPECT_EQ(gate->readableLinearLevel, 2);
  EXPECT_FLOAT_EQ(gate->Progress(), 3.f);
  EXPECT_EQ(manager->BulletDecalCount(*gate), 1u);
  // An incoming (not deflected) shot is stopped by the gate without raising it.
  engine::Ref<game::Projectile> incoming =
      weapon_testing::LaunchProjectile(vec3(0.5f, 1.5f, 0.f), vec3(0.f, 0.f, 1.f), 30.f, 50.f, false, 13.f);
  Step(30);
  EXPECT_FALSE(incoming);
  EXPECT_FLOAT_EQ(gate->Progress(), 3.f);
}

}  // namespace
