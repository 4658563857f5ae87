/*
 * Tests MathGateManager as the link between the gates on a road and what goes with them: turret
 * stats and aiming, bullet marks and value limits. Gates are spawned uninitialised under the
 * manager's object, and OnInitialize then collects and initialises them, so every test adds its
 * gates before that call. After it, the tests act through the manager's setters or through the
 * gates themselves, with IncreaseGateValue and ConsumeMathGateSub, and read the effect from
 * turrets, marks and sub gates.
 */
#include "game/gates/MathGateManager.h"

#include <gtest/gtest.h>

#include "content/templates/MathGates.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/elements/Turret.h"
#include "game/gates/MathGateLayerObject.h"
#include "game/gates/MathGateLayerObjectContainer.h"
#include "game/gates/MathGateSubLayered.h"
#include "game/gates/MathGateType.h"
#include "game/player/ProjectileThrower.h"
#include "tests/game/gates/GateTestSupport.h"

using namespace gate_testing;
using engine::vec3;

namespace {

class MathGateManagerTest : public GateTest {
 protected:
  // Lists the marks in use. Without the `true` that allMarks passes further down, the search
  // leaves out inactive children, so a mark waiting to be used again is not counted.
  std::vector<engine::ParticleSystem*> Marks() const {
    std::vector<engine::ParticleSystem*> marks;
    for (auto* ps : manager->sceneObject().GetComponentsInChildren<engine::ParticleSystem>())
      if (ps->sceneObject().Name() == "BulletDecal" && !ps->sceneObject().IsBeingDestroyed()) marks.push_back(ps);
    return marks;
  }
  game::MathGateManager* manager = content::BuildMathGateManager(scene, nullptr);

  // The `false` leaves initialising to the manager's OnInitialize, and the parent puts the gate
  // where the manager can find it.
  game::MathGate* AddGate(const std::vector<SubSetup>& subs, const vec3& position) {
    return MakeGate(subs, 4.f, position, false, &manager->sceneObject());
  }
  // Dereferences the turret and its thrower unchecked, so the sub gate must have been set up with
  // a turret and SetAttackersVisualLevel must have run.
  static game::ProjectileThrower& Thrower(game::MathGate& gate, std::size_t sub) {
    return *gate.MathGateSubs[sub]->turret->projectileThrower;
  }
};

TEST_F(MathGateManagerTest, TurretsOnGatesTakeTheStatTheGateTypeNames) {
  // The empty second setup is a plain sub gate without a turret, which the manager's setters have
  // to pass over.
  game::MathGate* armed = AddGate({{"PowerMathGateType", Op::Add, 2.f, false, 0, true}, {}}, vec3(0.f, 0.f, 30.f));
  game::MathGate* other = AddGate({{"RateMathGateType", Op::Add, 2.f, false, 0, true}}, vec3(0.f, 0.f, 60.f));
  manager->OnInitialize();
  ASSERT_EQ(manager->MathGates.size(), 2u);
  EXPECT_TRUE(armed->IsInitialized() && other->IsInitialized());
  EXPECT_FALSE(armed->MathGateSubs[1]->HasTurret());

  // The visual level first: it gives the turret its thrower, which the stats then go to.
  manager->SetAttackersVisualLevel(0);
  ASSERT_TRUE(Thrower(*armed, 0).HasStats());
  // The arguments run power, rate, range, as the checks below show: 10 arrives as power, 30 as
  // range, and the 2 of the upgrade call as rate.
  manager->SetAttackersBaseStats(10.f, 20.f, 30.f);
  manager->SetAttackersUpgradeStats(1.f, 2.f, 3.f);
  // One gate is of the power type and the other of the rate type, yet both turrets get all the
  // stats: a gate's own type does not limit what its turret receives.
  for (game::MathGate* gate : {armed, other}) {
    auto& stats = Thrower(*gate, 0).Stats();
    EXPECT_FLOAT_EQ(stats.Power.BasePercent(), 10.f);
    EXPECT_FLOAT_EQ(stats.Range.BasePercent(), 30.f);
    EXPECT_FLOAT_EQ(stats.Rate.UpgradePercent(), 2.f);
  }

  const game::PowerMathGateType power;
  const game::RateMathGateType rate;
  const game::RangeMathGateType range;
  const game::GenericMathGateType generic;
  manager->SetAttackersGateStats(&power, 5.f);
  manager->SetAttackersGateStats(&power, 5.f);  // gates add up
  manager->SetAttackersGateStats(&rate, -3.f);
  manager->SetAttackersGateStats(&range, 7.f);
  // Neither the generic type nor null names a stat, so neither 50 may show up below: the
  // percentages stay at 5 + 5 = 10, -3 and 7.
  manager->SetAttackersGateStats(&generic, 50.f);
  manager->SetAttackersGateStats(nullptr, 50.f);
  auto& stats = Thrower(*armed, 0).Stats();
  EXPECT_FLOAT_EQ(stats.Power.MathGatePercent(), 10.f);
  EXPECT_FLOAT_EQ(stats.Rate.MathGatePercent(), -3.f);
  EXPECT_FLOAT_EQ(stats.Range.MathGatePercent(), 7.f);
}

TEST_F(MathGateManagerTest, AGateTurretLocksOnlyOntoAPlayerAheadInItsLaneAndRange) {
  configs().MathGateTurretDetectOffset = 3.f;
  // The turret stands on the left sub gate (local x -2) of a gate 30 m down the road.
  game::MathGate* gate = AddGate({{"PowerMathGateType", Op::Add, 2.f, false, 0, true}, {}}, vec3(0.f, 0.f, 30.f));
  manager->OnInitialize();
  manager->SetAttackersVisualLevel(0);
  game::Turret* turret = gate->MathGateSubs[0]->turret;
  manager->SetAttackersBaseStats(0.f, 0.f, 100.f);
  // Read after the level and base stats are set, because the cases below are placed in fractions
  // of this range. If it were 20, the near distance would be 4 and the players in the lane would
  // stand 10, 2 and 22 metres before the gate.
  const float range = Thrower(*gate, 0).Stats().Range.FinalValue();
  ASSERT_GT(range, 0.f);
  configs().MathGateTurretDetectNearDistance = range * 0.2f;
  struct Case {
    const char* what;
    vec3 player;
    bool locked;
  } cases[] = {
      {"in the lane, between near and range", {-2.f, 1.f, 30.f - range * 0.5f}, true},
      {"lane edge", {-2.f + 1.5f, 0.f, 30.f - range * 0.5f}, true},
      {"nearer than the near distance", {-2.f, 0.f, 30.f - range * 0.1f}, false},
      {"beyond the range", {-2.f, 0.f, 30.f - range * 1.1f}, false},
      {"outside the lane", {-2.f + 1.6f, 0.f, 30.f - range * 0.5f}, false},
      {"behind the gate", {-2.f, 0.f, 30.f + 3.f}, false},
  };
  // The cases share one turret and run in order, so the third also shows that a lock already held
  // is let go when the player comes too near.
  for (const Case& c : cases) {
    manager->MainPlayerDistanceUpdated(c.player, 0.f);
    EXPECT_EQ(turret->LockedToTarget(), c.locked) << c.what;
  }
  // A passed gate no longer aims.
  manager->MainPlayerDistanceUpdated(cases[0].player, 0.f);
  // The sub gate consumed is the one without the turret, so passing one side stops the aiming of
  // the whole gate. The position fed next released the lock in the loop above; now the lock stays,
  // because the turret is no longer updated.
  gate->ConsumeMathGateSub(*gate->MathGateSubs[1]);
  manager->MainPlayerDistanceUpdated(cases[2].player, 0.f);
  EXPECT_TRUE(turret->LockedToTarget());
}

TEST_F(MathGateManagerTest, HitsLeaveMarksOnTheGateFaceThatGoWhenTheGateIsPassed) {
  manager->bulletDecalMinMaxScale = {0.5f, 0.7f};
  game::MathGate* gate = AddGate({{}, {}}, vec3(1.f, 0.f, 30.f));
  game::MathGate* other = AddGate({{}}, vec3(0.f, 0.f, 60.f));
  manager->OnInitialize();
  // The two hits lie 0.4 behind and 0.2 in front of the gate's plane at z 30, so a mark at exactly
  // 30 has been moved onto the plane. With the gate at x 1, a mark at x 0 also shows that hits are
  // taken in world coordinates.
  gate->IncreaseGateValue(vec3(0.f, 1.5f, 30.4f), 3.f);
  gate->IncreaseGateValue(vec3(2.f, 1.f, 29.8f), 3.f);
  other->IncreaseGateValue(vec3(0.f, 1.f, 60.f), 3.f);
  EXPECT_EQ(manager->BulletDecalCount(*gate), 2u);
  // The checks below take marks[0] for the first hit, so they rely on the search returning marks
  // in the order they were left.
  auto marks = Marks();
  ASSERT_EQ(marks.size(), 3u);
  // On the plane of the gate, facing the runner, at a scale within the range.
  EXPECT_NEAR(marks[0]->transform().Position().z, 30.f, 1e-4f);
  EXPECT_NEAR(marks[0]->transform().Position().x, 0.f, 1e-4f);
  EXPECT_NEAR(marks[0]->transform().Position().y, 1.5f, 1e-4f);
  EXPECT_NEAR(glm::dot(marks[0]->transform().Forward(), vec3(0.f, 0.f, -1.f)), 1.f, 1e-4f);
  const float scale = marks[0]->transform().LocalScale().x;
  EXPECT_GE(scale, 0.5f);
  EXPECT_LE(scale, 0.7f);
  EXPECT_TRUE(marks[0]->IsPlaying());

  gate->ConsumeMathGateSub(*gate->MathGateSubs[0]);
  Step(2);
  EXPECT_EQ(manager->BulletDecalCount(*gate), 0u);
  EXPECT_EQ(manager->BulletDecalCount(*other), 1u);
  EXPECT_EQ(Marks().size(), 1u);
}

// A gate stands across its road piece, so on a turned piece its face is turned too: the marks lie
// on that face and the breakable slabs stand across it, as on a straight road.
TEST_F(MathGateManagerTest, OnATurnedGateMarksAndLayersFollowTheGatesFace) {
  // Set before AddGate, because MakeGate works out the layered health from it while building: 100
  // * 3 / 5 = 60 for three layers.
  configs().MathGateLayeredMaxHealth = 100.f;
  game::MathGate* gate = AddGate({{"PowerMathGateType", Op::Substract, 8.f, false, 3}, {}}, vec3(5.f, 0.f, 30.f));
  gate->transform().SetRotation(engine::AngleAxis(36.87f, vec3(0.f, 1.f, 0.f)));
  manager->OnInitialize();
  const engine::Transform& face = gate->transform();

  // A shot that meets the gate half a metre in front of its face.
  const vec3 hit = face.TransformPoint(vec3(-2.f, 1.5f, -0.5f));
  gate->IncreaseGateValue(hit, 3.f);
  auto marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  const vec3 local = face.InverseTransformPoint(marks[0]->transform().Position());
  EXPECT_NEAR(local.x, -2.f, 1e-4f);
  EXPECT_NEAR(local.y, 1.5f, 1e-4f);
  EXPECT_NEAR(local.z, 0.f, 1e-4f);
  EXPECT_NEAR(glm::dot(marks[0]->transform().Forward(), -face.Forward()), 1.f, 1e-4f);

  // A setup with layers is expected to produce the layered kind of sub gate; both pointers are
  // asserted because the loop dereferences them.
  auto* layered = dynamic_cast<game::MathGateSubLayered*>(gate->MathGateSubs[0]);
  ASSERT_NE(layered, nullptr);
  ASSERT_NE(layered->ActiveLayerObjectContainer(), nullptr);
  for (game::MathGateLayerObject* layer : layered->ActiveLayerObjectContainer()->mathGateLayerObjects) {
    SCOPED_TRACE(layer->sceneObject().Name());
    EXPECT_NEAR(glm::dot(layer->transform().Forward(), face.Forward()), 1.f, 1e-4f);
    // In front of its own sub gate, not swung out across the next one.
    const vec3 inSub = layered->transform().InverseTransformPoint(layer->transform().Position());
    // A slab placed one metre ahead along the world's z axis, ignoring the turn, would read x 0.6
    // here instead of 0.
    EXPECT_NEAR(inSub.x, 0.f, 1e-4f);
    EXPECT_LT(inSub.z, 0.f);
  }
}

// A mark that has played out is used again for the next hit, on whichever gate: no new object, and
// the gate it was left on before no longer counts it.
TEST_F(MathGateManagerTest, APlayedOutMarkIsUsedAgain) {
  game::MathGate* gate = AddGate({{}, {}}, vec3(1.f, 0.f, 30.f));
  game::MathGate* other = AddGate({{}}, vec3(0.f, 0.f, 60.f));
  manager->OnInitialize();
  // Counts inactive marks as well, so a new object would show up here even while the old ones lie
  // idle.
  const auto allMarks = [&] {
    std::size_t n = 0;
    for (auto* ps : manager->sceneObject().GetComponentsInChildren<engine::ParticleSystem>(true))
      if (ps->sceneObject().Name() == "BulletDecal" && !ps->sceneObject().IsBeingDestroyed()) ++n;
    return n;
  };
  gate->IncreaseGateValue(vec3(0.f, 1.5f, 30.4f), 3.f);
  gate->IncreaseGateValue(vec3(2.f, 1.f, 29.8f), 3.f);
  // Consuming the gate retires its two marks, so both are free when the other gate is hit.
  gate->ConsumeMathGateSub(*gate->MathGateSubs[0]);
  Step(2);
  ASSERT_EQ(manager->BulletDecalCount(*gate), 0u);
  other->IncreaseGateValue(vec3(0.5f, 1.f, 60.2f), 3.f);
  // Still two objects after a third hit: one was taken over, moved to the new gate and started
  // again, and the other stays idle.
  EXPECT_EQ(allMarks(), 2u);
  EXPECT_EQ(manager->BulletDecalCount(*other), 1u);
  EXPECT_EQ(manager->BulletDecalCount(*gate), 0u);
  auto marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks[0]->transform().Position().z, 60.f, 1e-4f);
  EXPECT_NEAR(marks[0]->transform().Position().x, 0.5f, 1e-4f);
  EXPECT_TRUE(marks[0]->IsPlaying());
}

TEST_F(MathGateManagerTest, ARaisedLimitIndexReachesEveryGate) {
  configs().EnableMathGateLimit = true;
  configs().MathGateLimits = {10, 20};
  game::MathGate* first = AddGate({{}, {}}, vec3(0.f, 0.f, 30.f));
  game::MathGate* second = AddGate({{}}, vec3(0.f, 0.f, 60.f));
  manager->OnInitialize();
  // The index is raised only after the gates are initialised, so UpdateMathGateLimits has to carry
  // it to them. Index 1 picks the second limit, 20. GateTest's destructor clears this shared
  // source again, which keeps it out of later tests.
  game::MathGateLimitIndex::Source() = [] { return 1; };
  manager->UpdateMathGateLimits();
  for (game::MathGate* gate : {first, second})
    for (game::MathGateSub* sub : gate->MathGateSubs) EXPECT_FLOAT_EQ(sub->MaxValue(), 20.f);
}

}  // namespace
