/*
 * Checks how a manager drives the sword gates placed under it. Each test adds gates as children
 * and then initializes the manager, which gathers them, so gates and the configs they read are set
 * up first. From there stats, visual levels and player positions go in through the manager and are
 * read back from the gates' turrets, while hits and consumption go in through a gate and show up
 * in the manager's list and bullet marks.
 */
#include "game/elements/SwordGateManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/elements/SwordGateBoxUI.h"
#include "engine/scene/SceneObject.h"
#include "game/elements/SwordGate.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretVisualController.h"
#include "game/player/ProjectileThrower.h"
#include "tests/game/elements/SwordGateTestSupport.h"
#include "tests/game/elements/TurretTestSupport.h"

using engine::vec3;
using namespace sword_gate_testing;

namespace {

class SwordGateManagerTest : public SwordGateTest {
 protected:
  // Shortcut to a gate's gun. It follows both pointers unchecked, so the gate needs a turret with
  // a thrower.
  static game::ProjectileThrower& Thrower(game::SwordGate& gate) { return *gate.turret->projectileThrower; }
  // Live bullet marks of all gates together, in the order the hierarchy search finds them.
  std::vector<engine::ParticleSystem*> Marks() const {
    std::vector<engine::ParticleSystem*> marks;
    // Gates carry other particle systems too, such as the one played on consumption, so marks are
    // told apart by object name. Those already being destroyed are left out.
    for (auto* ps : manager->sceneObject().GetComponentsInChildren<engine::ParticleSystem>())
      if (ps->sceneObject().Name() == "BulletDecal" && !ps->sceneObject().IsBeingDestroyed()) marks.push_back(ps);
    return marks;
  }
};

TEST_F(SwordGateManagerTest, GatesAreGatheredInChildOrderAndStartWithTheMainGunsLevels) {
  game::SwordGate* first = AddGate(9, 2, vec3(0.f, 0.f, 20.f));
  // Sits between the two gates to show that a child without a gate is passed over.
  manager->sceneObject().scene().CreateObject("not a gate", &manager->sceneObject());
  game::SwordGate* second = AddGate(1, 1, vec3(0.f, 0.f, 40.f));
  manager->OnInitialize();
  ASSERT_EQ(manager->SwordGates, (std::vector<game::SwordGate*>{first, second}));
  EXPECT_TRUE(first->IsInitialized() && second->IsInitialized());
  // Three sword levels: the highest readable level is 3.
  EXPECT_EQ(first->readableLinearLevel, 3);
  EXPECT_TRUE(first->turret->IsInitialized() && first->turret->IsActive());

  // A refresh gathers again and keeps the list.
  manager->OnLevelRefresh(nullptr);
  // Still two: gathering again replaces the entries instead of adding them a second time.
  EXPECT_EQ(manager->SwordGates.size(), 2u);
}

TEST_F(SwordGateManagerTest, StatsAndVisualLevelsReachTheTurretsOfGatesThatCanStillLevelUp) {
  const turret_testing::FakeGateTypes types;
  game::SwordGate* open = AddGate(1, 1, vec3(0.f, 0.f, 20.f));
  // Starts at level 3, the highest, so a single filled bar finishes it.
  game::SwordGate* done = AddGate(3, 1, vec3(0.f, 0.f, 40.f));
  manager->OnInitialize();
  manager->SetAttackersVisualLevel(1);
  EXPECT_EQ(open->turret->turretVisualController->ActiveTurretVisual(), open->turret->turretVisualController->turretVisuals[1]);
  // Asserted, not expected, because the stats are dereferenced below.
  ASSERT_TRUE(Thrower(*open).HasStats());
  manager->SetAttackersBaseStats(10.f, 20.f, 30.f);
  manager->SetAttackersUpgradeStats(1.f, 2.f, 3.f);
  manager->SetAttackersGateStats(types.Power(), 5.f);
  manager->SetAttackersGateStats(types.Rate(), -3.f);
  manager->SetAttackersGateStats(types.Range(), 7.f);
  // A type that is none of the three stats, and no type at all, must change nothing. Their 50
  // would show up in the gate percents checked below.
  manager->SetAttackersGateStats(types.Generic(), 50.f);
  manager->SetAttackersGateStats(nullptr, 50.f);
  auto& stats = Thrower(*open).Stats();
  // Base, upgrade and gate percents are held apart: power keeps 10, 1 and 5 side by side rather
  // than one sum.
  EXPECT_FLOAT_EQ(stats.Power.BasePercent(), 10.f);
  EXPECT_FLOAT_EQ(stats.Rate.BasePercent(), 20.f);
  EXPECT_FLOAT_EQ(stats.Range.BasePercent(), 30.f);
  EXPECT_FLOAT_EQ(stats.Power.UpgradePercent(), 1.f);
  EXPECT_FLOAT_EQ(stats.Rate.UpgradePercent(), 2.f);
  EXPECT_FLOAT_EQ(stats.Range.UpgradePercent(), 3.f);
  EXPECT_FLOAT_EQ(stats.Power.MathGatePercent(), 5.f);
  EXPECT_FLOAT_EQ(stats.Rate.MathGatePercent(), -3.f);
  EXPECT_FLOAT_EQ(stats.Range.MathGatePercent(), 7.f);

  // The gate at its highest level fills its last bar and leaves the list: nothing reaches it now.
  done->IncreaseProgress(1000.f, vec3(0.f, 1.f, 40.f));
  ASSERT_EQ(manager->SwordGates, std::vector<game::SwordGate*>{open});
  // Taken after the gate has left the list, so it can be compared once the later calls have gone
  // out.
  const float before = Thrower(*done).Stats().Power.BasePercent();
  manager->SetAttackersVisualLevel(2);
  manager->SetAttackersBaseStats(80.f, 80.f, 80.f);
  EXPECT_FLOAT_EQ(Thrower(*done).Stats().Power.BasePercent(), before);
  EXPECT_EQ(done->turret->turretVisualController->ActiveTurretVisual(), done->turret->turretVisualController->turretVisuals[1]);
  // The counterpart: the same call did reach the gate still on the list.
  EXPECT_FLOAT_EQ(Thrower(*open).Stats().Power.BasePercent(), 80.f);
}

TEST_F(SwordGateManagerTest, AGateTurretLocksOnlyOntoAPlayerAheadInItsLaneAndRange) {
  // The lane is this wide in total, centred on the gate: 1.5 to the side is still inside, 1.6 is
  // not.
  configs().MathGateTurretDetectOffset = 3.f;
  game::SwordGate* gate = AddGate(1, 1, vec3(0.f, 0.f, 30.f));
  manager->OnInitialize();
  manager->SetAttackersVisualLevel(0);
  manager->SetAttackersBaseStats(0.f, 0.f, 100.f);
  // Read after the stats are set, since they decide it. The cases place the player by fractions of
  // this range, so they hold whatever its actual length is.
  const float range = Thrower(*gate).Stats().Range.FinalValue();
  ASSERT_GT(range, 0.f);
  // With the near distance at 0.2 of the range, a player at 0.5 is inside the zone, at 0.1 too
  // close and at 1.1 too far.
  configs().MathGateTurretDetectNearDistance = range * 0.2f;
  struct Case {
    const char* what;
    vec3 player;
    bool locked;
  } cases[] = {
      {"ahead, between near and range (height ignored)", {0.f, 3.f, 30.f - range * 0.5f}, true},
      {"lane edge", {1.5f, 0.f, 30.f - range * 0.5f}, true},
      {"nearer than the near distance", {0.f, 0.f, 30.f - range * 0.1f}, false},
      {"beyond the range", {0.f, 0.f, 30.f - range * 1.1f}, false},
      {"outside the lane", {-1.6f, 0.f, 30.f - range * 0.5f}, false},
      {"behind the gate", {0.f, 0.f, 33.f}, false},
  };
  // All cases run on the same turret, so the first unlocked one, coming after two locked ones,
  // also shows that a lock is released.
  for (const Case& c : cases) {
    manager->MainPlayerDistanceUpdated(c.player, 0.f);
    EXPECT_EQ(gate->turret->LockedToTarget(), c.locked) << c.what;
  }
  // A consumed gate below its last level keeps its zone test.
  gate->Consume();
  // The last case left the turret unlocked, so a lock here is a new one made after the
  // consumption.
  manager->MainPlayerDistanceUpdated(cases[0].player, 0.f);
  EXPECT_TRUE(gate->turret->LockedToTarget());
}

TEST_F(SwordGateManagerTest, HitsLeaveMarksOnTheGateFaceThatGoWhenTheGateIsConsumed) {
  manager->bulletDecalMinMaxScale = {0.7f, 0.5f};  // either order is a range
  game::SwordGate* gate = AddGate(1, 1, vec3(1.f, 0.f, 30.f));
  game::SwordGate* other = AddGate(1, 1, vec3(0.f, 0.f, 60.f));
  manager->OnInitialize();
  // The two hits land behind and in front of the gate's plane at z 30. Their marks keep x and y
  // but are moved onto the plane.
  gate->IncreaseProgress(1.f, vec3(0.f, 1.5f, 30.4f));
  gate->IncreaseProgress(1.f, vec3(2.f, 1.f, 29.8f));
  other->IncreaseProgress(1.f, vec3(0.f, 1.f, 60.f));
  EXPECT_EQ(manager->BulletDecalCount(*gate), 2u);
  auto marks = Marks();
  // Two marks from the first gate and one from the other, whichever gate they belong to.
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_NEAR(marks[0]->transform().Position().x, 0.f, 1e-4f);
  EXPECT_NEAR(marks[0]->transform().Position().y, 1.5f, 1e-4f);
  EXPECT_NEAR(marks[0]->transform().Position().z, 30.f, 1e-4f);
  // The mark faces back down the road, towards the side the player comes from.
  EXPECT_NEAR(glm::dot(marks[0]->transform().Forward(), vec3(0.f, 0.f, -1.f)), 1.f, 1e-4f);
  const float scale = marks[0]->transform().LocalScale().x;
  EXPECT_GE(scale, 0.5f);
  EXPECT_LE(scale, 0.7f);
  EXPECT_TRUE(marks[0]->IsPlaying());

  gate->Consume();
  Step(2);
  EXPECT_EQ(manager->BulletDecalCount(*gate), 0u);
  EXPECT_EQ(manager->BulletDecalCount(*other), 1u);

  // A gate past its last level takes no more marks.
  other->IncreaseProgress(1000.f, vec3(0.f, 1.f, 60.f));
  // A hit raises one level at most, so two are needed: the first leads to level 2, the second to
  // level 3, the highest. Both still leave a mark, which makes 3 with the earlier one.
  other->IncreaseProgress(1000.f, vec3(0.f, 1.f, 60.f));
  other->IncreaseProgress(1.f, vec3(0.f, 1.f, 60.f));
  EXPECT_TRUE(other->IsReachedMaxTargetLevel());
  EXPECT_EQ(manager->BulletDecalCount(*other), 3u);
}

// On a turned road piece the gate's face is turned with it, and so are its marks.
TEST_F(SwordGateManagerTest, OnATurnedGateMarksLieOnItsFace) {
  game::SwordGate* gate = AddGate(1, 1, vec3(5.f, 0.f, 30.f));
  gate->transform().SetRotation(engine::AngleAxis(36.87f, vec3(0.f, 1.f, 0.f)));
  manager->OnInitialize();
  const engine::Transform& face = gate->transform();
  // The hit is given in the gate's own space, 0.6 in front of its face. Moving it along the
  // world's z instead of the gate's would shift its local x as well, and the checks below would
  // fail.
  gate->IncreaseProgress(1.f, face.TransformPoint(vec3(1.f, 1.2f, -0.6f)));
  auto marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  const vec3 local = face.InverseTransformPoint(marks[0]->transform().Position());
  EXPECT_NEAR(local.x, 1.f, 1e-4f);
  EXPECT_NEAR(local.y, 1.2f, 1e-4f);
  EXPECT_NEAR(local.z, 0.f, 1e-4f);
  EXPECT_NEAR(glm::dot(marks[0]->transform().Forward(), -face.Forward()), 1.f, 1e-4f);
}

TEST_F(SwordGateManagerTest, WithoutGunDataTheGatesStayAtTheirFirstLevel) {
  // Cleared before the gate is added and initialized, so no sword level can be looked up at any
  // point.
  game::SwordGateGameplay::GunDataCollectionManagerSource() = nullptr;
  game::SwordGate* gate = AddGate(2, 2);
  manager->OnInitialize();
  // The gate was authored at level 2, but without data it falls back to 1. It still builds a box
  // for each of its two swords.
  EXPECT_EQ(gate->readableLinearLevel, 1);
  EXPECT_EQ(gate->Boxes().size(), 2u);
  gate->UpdateBoxesTexts();  // logs and leaves the boxes as they are
  EXPECT_EQ(gate->Boxes()[0]->deflectCountText->GetText(), "");
}

}  // namespace
