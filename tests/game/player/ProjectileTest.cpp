/*
 * Flies projectiles through a stepped scene and checks what they hit, how much damage arrives,
 * when they run out of range and what a deflection resets. The collision tests share a pattern:
 * build a box on a layer, attach a target that records its hits where one is wanted, step a frame,
 * launch, step until the box must have been reached, then read the target. The deflected flag
 * decides the outcome: a deflected projectile delivers damage, while an incoming one is only
 * stopped. Loops destroy their box and step again before the next case, so that no case meets an
 * earlier one's box.
 */
#include "game/player/Projectile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "game/core/config/GameConfigs.h"
#include "game/player/ProjectileThrower.h"
#include "tests/game/GameFixture.h"
#include "tests/game/player/WeaponTestSupport.h"

using game::ProjectileHitTargetKind;
using game::TagsAndLayers;
using namespace weapon_testing;

namespace {

class ProjectileTest : public game_testing::TunedGameFixture {};

// A projectile moving 10 m per frame against a 2 cm thick gate, crossing it at many angles.
TEST_F(ProjectileTest, FastProjectileHitsAThinGateAtEveryAngle) {
  for (float degrees : {0.f, 10.f, 25.f, 40.f, 55.f, 70.f, 80.f, -35.f, -75.f}) {
    SCOPED_TRACE(degrees);
    const float a = glm::radians(degrees);
    const engine::vec3 direction(std::sin(a), 0.f, std::cos(a));
    // Shifting the gate by 5 x tan(a) puts its centre on the flight path at z = 5 for each angle.
    auto* gate = MakeBox(scene, TagsAndLayers::MathGateLayerIndex(), engine::vec3(5.f * std::tan(a), 1.f, 5.f),
                         engine::vec3(40.f, 2.f, 0.02f));
    auto* target = AddTarget(gate->sceneObject(), ProjectileHitTargetKind::MathGate);
    Step();
    // A hit destroys the projectile, so it is held through a Ref, which reads as empty afterwards;
    // a raw pointer would dangle.
    engine::Ref<game::Projectile> p = LaunchProjectile(engine::vec3(0.f, 1.f, 0.f), direction, 600.f, 100.f, true);
    // The longest path is at 80 degrees: 5 / cos(80) is about 28.8 m, reached in the third step of
    // 10 m.
    Step(3);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_FLOAT_EQ(target->hits[0].damage, 10.f);
    // The position handed over is the projectile's after its move, past the gate.
    EXPECT_GT(target->hits[0].position.z, 5.f);
    EXPECT_FALSE(p);
    scene.Destroy(&gate->sceneObject());
    Step();
  }
}

// The target's kind stays Enemy while the layer varies, so it is the layer that is under test. At
// 1 m per frame the box at z = 3 is reached well within the six frames.
TEST_F(ProjectileTest, IncomingProjectileIsStoppedWithoutDamageByAnyTargetLayer) {
  for (int layer : {TagsAndLayers::MathGateLayerIndex(), TagsAndLayers::PreEndingBreakableLayerIndex(),
                    TagsAndLayers::EnemyLayerIndex(), TagsAndLayers::SwordGateLayerIndex(),
                    TagsAndLayers::EvolveTurretLayerIndex()}) {
    SCOPED_TRACE(layer);
    auto* box = MakeBox(scene, layer, engine::vec3(0.f, 1.f, 3.f), engine::vec3(4.f, 2.f, 0.1f));
    auto* target = AddTarget(box->sceneObject(), ProjectileHitTargetKind::Enemy);
    Step();
    engine::Ref<game::Projectile> p = LaunchProjectile(engine::vec3(0.f, 1.f, 0.f), engine::vec3(0, 0, 1), 60.f, 50.f, false);
    Step(6);
    EXPECT_FALSE(p);
    EXPECT_TRUE(target->hits.empty());
    scene.Destroy(&box->sceneObject());
    Step();
  }
}

// Neither box has a target component. The second is on a layer that stops incoming projectiles,
// yet a deflected one passes it, and ten frames of 1 m carry it beyond both.
TEST_F(ProjectileTest, OtherLayersAndTargetlessCollidersLetItFlyOn) {
  MakeBox(scene, TagsAndLayers::ObstacleLayerIndex(), engine::vec3(0.f, 1.f, 2.f), engine::vec3(4.f, 2.f, 0.1f));
  MakeBox(scene, TagsAndLayers::MathGateLayerIndex(), engine::vec3(0.f, 1.f, 4.f), engine::vec3(4.f, 2.f, 0.1f));
  Step();
  auto* p = LaunchProjectile(engine::vec3(0.f, 1.f, 0.f), engine::vec3(0, 0, 1), 60.f, 50.f, true);
  Step(10);
  EXPECT_TRUE(p->sceneObject().ActiveSelf());
  EXPECT_GT(p->transform().Position().z, 8.f);
}

// The first kind in the order math gate, breakable, enemy, crate, sword gate wins anywhere on the chain.
TEST_F(ProjectileTest, HitGoesToTheFirstTargetKindOnTheColliderOrItsAncestors) {
  struct Case {
    ProjectileHitTargetKind onCollider;
    ProjectileHitTargetKind onParent;
    bool parentWins;
  };
  // Kind order beats closeness to the collider: a crate on the parent wins over a sword gate on
  // the collider itself. Just one target of the chain receives the hit.
  const Case cases[] = {
      {ProjectileHitTargetKind::Enemy, ProjectileHitTargetKind::MathGate, true},
      {ProjectileHitTargetKind::MathGate, ProjectileHitTargetKind::SwordGate, false},
      {ProjectileHitTargetKind::SwordGate, ProjectileHitTargetKind::ArmyCrate, true},
      {ProjectileHitTargetKind::PreEndingBreakable, ProjectileHitTargetKind::Enemy, false},
  };
  for (const Case& c : cases) {
    auto* parent = scene.CreateObject("target root");
    auto* box = MakeBox(scene, TagsAndLayers::EnemyLayerIndex(), engine::vec3(0.f, 1.f, 3.f),
                        engine::vec3(4.f, 2.f, 0.1f), parent);
    auto* child = AddTarget(box->sceneObject(), c.onCollider);
    auto* root = AddTarget(*parent, c.onParent);
    Step();
    LaunchProjectile(engine::vec3(0.f, 1.f, 0.f), engine::vec3(0, 0, 1), 60.f, 50.f, true);
    Step(6);
    EXPECT_EQ(root->hits.size(), c.parentWins ? 1u : 0u);
    EXPECT_EQ(child->hits.size(), c.parentWins ? 0u : 1u);
    // The box is a child of this root, so destroying the root removes both.
    scene.Destroy(parent);
    Step();
  }
}

TEST_F(ProjectileTest, DamageRoundsHalfToEvenForBreakablesAndGainsTheCriticalBonus) {
  game::GameConfigs::Instance().GunCriticalRatio = 2.f;
  struct Case {
    ProjectileHitTargetKind kind;
    float value;
    bool critical;
    float expected;
  };
  // Halves go to the even neighbour, 12.5 to 12 and 13.5 to 14, while an enemy gets 12.5
  // unrounded. The critical ratio is a bonus on top of the value: 10 + 10 x 2 = 30. Every box is
  // on the breakable layer, so rounding follows the target's kind and not its layer.
  const Case cases[] = {
      {ProjectileHitTargetKind::PreEndingBreakable, 12.5f, false, 12.f},
      {ProjectileHitTargetKind::PreEndingBreakable, 13.5f, false, 14.f},
      {ProjectileHitTargetKind::PreEndingBreakable, 12.6f, false, 13.f},
      {ProjectileHitTargetKind::Enemy, 12.5f, false, 12.5f},
      {ProjectileHitTargetKind::Enemy, 10.f, true, 30.f},
  };
  for (const Case& c : cases) {
    auto* box = MakeBox(scene, TagsAndLayers::PreEndingBreakableLayerIndex(), engine::vec3(0.f, 1.f, 3.f),
                        engine::vec3(4.f, 2.f, 0.1f));
    auto* target = AddTarget(box->sceneObject(), c.kind);
    Step();
    auto* p = engine::Spawn(ProjectileTemplate(), nullptr, engine::vec3(0.f, 1.f, 0.f), engine::Identity());
    p->SetInitialized(true);
    p->Prepare(c.value, 60.f, engine::vec3(0, 0, 1), 50.f, game::Projectile::DeflectMode::Direct, c.critical);
    // This must come after Prepare, which clears the deflected mark; in the other order the
    // projectile would arrive as incoming and deal no damage.
    p->SetDeflected(engine::vec3(0, 0, 1), false);
    Step(6);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_FLOAT_EQ(target->hits[0].damage, c.expected);
    scene.Destroy(&box->sceneObject());
    Step();
  }
}

TEST_F(ProjectileTest, DiesInTheFrameItsDistanceReachesTheRangeBeforeMoving) {
  // Each step covers 0.25 m against a range of 0.5 m. The first moves the projectile to 0.25; the
  // second brings the distance to 0.5, which already counts as reaching the range.
  engine::Ref<game::Projectile> p = LaunchProjectile(engine::vec3(0.f), engine::vec3(0, 0, 1), 1.f, 0.5f, false);
  int killed = 0;
  auto sub = p->OnBeforeKilled.Subscribe([&](game::Projectile& dying) {
    ++killed;
    EXPECT_FLOAT_EQ(dying.transform().Position().z, 0.25f);  // the second step never moved it
  });
  Step(1, 0.25f);
  EXPECT_EQ(killed, 0);
  EXPECT_FLOAT_EQ(p->transform().Position().z, 0.25f);
  Step(1, 0.25f);
  EXPECT_EQ(killed, 1);
  Step();
  EXPECT_FALSE(p);
}

TEST_F(ProjectileTest, DeflectionRestoresTheFullRangeAndPrepareClearsTheMark) {
  auto* p = LaunchProjectile(engine::vec3(0.f), engine::vec3(0, 0, 1), 1.f, 1.f, false);
  Step(3, 0.25f);
  EXPECT_FLOAT_EQ(p->TotalDisplacementWhileAlive(), 0.75f);
  p->SetDeflected(engine::vec3(0, 0, -1), true);
  EXPECT_TRUE(p->IsDeflected());
  EXPECT_TRUE(p->IsNumberMesh());
  // Without the reset, the first of these steps would bring the distance from 0.75 to the range of
  // 1 and end the flight. Instead the projectile travels 0.75 m back to its start.
  Step(3, 0.25f);
  EXPECT_TRUE(p->sceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(p->transform().Position().z, 0.f);
  p->Prepare(1.f, 1.f, engine::vec3(0, 0, 1), 1.f, game::Projectile::DeflectMode::Mirror, false);
  EXPECT_FALSE(p->IsDeflected());
  EXPECT_TRUE(p->IsNumberMesh());  // kept from the last deflection
}

// A shot that leaves from inside its own shooter's capsule passes out of it: it neither dies there
// nor damages it, and still hits what stands beyond.
TEST_F(ProjectileTest, ShotFiredFromInsideItsShooterLeavesIt) {
  engine::SceneObject* enemy = nullptr;
  RecordingTarget* enemyTarget = nullptr;
  game::ProjectileThrower* thrower = nullptr;
  {
    engine::Scene::BuildScope scope(scene);
    enemy = scene.CreateObject("enemy");
    enemy->SetLayer(TagsAndLayers::EnemyLayerIndex());
    enemy->transform().SetPosition(engine::vec3(0.f, 0.f, 10.f));
    enemy->transform().SetRotation(engine::LookRotation(engine::vec3(0, 0, -1)));
    auto* capsule = enemy->AddComponent<engine::CapsuleCollider>();
    capsule->center = engine::vec3(0.f, 1.f, 0.f);
    capsule->radius = 0.5f;
    capsule->height = 2.f;
    enemyTarget = AddTarget(*enemy, ProjectileHitTargetKind::Enemy);
    thrower = enemy->AddComponent<game::ProjectileThrower>();
    thrower->projectileTemplate = ProjectileTemplate();
    // The enemy stands at z = 10 facing -z, so this point is at z = 9.8 in the world, while the
    // capsule spans z = 9.5 to 10.5 at that height.
    thrower->firePoint = engine::vec3(0.f, 1.f, 0.2f);  // inside the capsule
  }
  auto* gate = MakeBox(scene, TagsAndLayers::MathGateLayerIndex(), engine::vec3(0.f, 1.f, 5.f), engine::vec3(4.f, 2.f, 0.05f));
  auto* gateTarget = AddTarget(gate->sceneObject(), ProjectileHitTargetKind::MathGate);
  thrower->Initialize(enemy->transform(), 30.f);
  // A range of 30 m is far more than the 4.8 m to the gate, so running out of range cannot pass
  // for being stopped by it.
  thrower->Stats().Range.SetForceFinalValueModificationValue(30.f);
  thrower->Stats().Range.ResetModifiers(true);
  Step();

  // Incoming (not deflected): passes out of the enemy and is stopped by the gate, without damage.
  engine::Ref<game::Projectile> incoming = thrower->GetPool()->Get();
  ASSERT_TRUE(incoming);
  // One frame is checked on its own, to show that the shot survives its start inside the shooter.
  Step(1);
  EXPECT_TRUE(incoming->sceneObject().ActiveSelf());
  Step(20);
  // Holds whether the projectile was destroyed, leaving the Ref empty, or merely deactivated.
  EXPECT_FALSE(incoming && incoming->sceneObject().ActiveSelf());
  EXPECT_TRUE(enemyTarget->hits.empty());
  EXPECT_TRUE(gateTarget->hits.empty());

  // Deflected from birth, fired from inside the capsule: the gate takes the hit, the shooter does not.
  thrower->GetFromPool(thrower->FireWorldPosition(), engine::vec3(0, 0, -1), false);
  Step(20);
  EXPECT_TRUE(enemyTarget->hits.empty());
  EXPECT_EQ(gateTarget->hits.size(), 1u);
}

TEST_F(ProjectileTest, APausedFrameNeitherMovesNorHits) {
  // The box spans z = -2 to 2 and so encloses the launch point: the projectile is in contact from
  // the start, without having to move.
  auto* box = MakeBox(scene, TagsAndLayers::MathGateLayerIndex(), engine::vec3(0.f, 1.f, 0.f), engine::vec3(4.f, 2.f, 4.f));
  auto* target = AddTarget(box->sceneObject(), ProjectileHitTargetKind::MathGate);
  Step();
  // Time is stopped only after the box has had its normal frame.
  engine::Time::SetTimeScale(0.f);
  auto* p = LaunchProjectile(engine::vec3(0.f, 1.f, 0.f), engine::vec3(0, 0, 1), 10.f, 50.f, true);
  Step(3);
  EXPECT_TRUE(target->hits.empty());
  EXPECT_TRUE(p->sceneObject().ActiveSelf());
}

}  // namespace
