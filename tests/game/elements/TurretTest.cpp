/*
 * Checks the turret from a single head up to the manager that drives a group of them. Showing a
 * visual level picks the look, tilts its head to rest and sets up a projectile thrower at that
 * look's muzzle, so stats and firing depend on a level having been set. A lock call then turns the
 * head one step toward the player and switches the thrower on once it is aligned. The manager
 * tests build on the same tuning and cover which turrets get locked and how stats reach their
 * throwers.
 */
#include "game/elements/Turret.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/TurretManager.h"
#include "game/elements/TurretVisualLevel.h"
#include "game/utilities/GenericUtilities.h"
#include "tests/game/GameFixture.h"
#include "tests/game/elements/TurretTestSupport.h"

using namespace turret_testing;

namespace {

class TurretTest : public game_testing::TunedGameFixture {
 protected:
  TurretTest() {
    auto& c = game::GameConfigs::Instance();
    c.TurretAngularRotationSpeed = 60.f;  // one degree per 1/60 s frame
    c.TurretInitialAngularRotation = -30.f;
    c.TurretProjectileTravelSpeed = 20.f;
  }
  // Rest: the captured head rotation (identity here) tilted -30 degrees about right.
  static engine::quat Rest() { return engine::AngleAxis(-30.f, engine::vec3(1.f, 0.f, 0.f)); }
  static float DegreesBetween(const engine::quat& a, const engine::quat& b) { return engine::Angle(a, b); }
};

TEST_F(TurretTest, VisualLevelIsClampedToTheLooksAndRestsTheHeadTilted) {
  BuiltTurret t = MakeTurret(scene);
  t.turret->Initialize();
  // The pairs are requested level and look shown: with two looks, -3 clamps to 0 and 7 clamps to
  // 1. Each look is requested twice in a row, which is what exposes a tilt added on top of the
  // last one.
  for (auto [level, shown] : {std::pair{-3, 0}, {0, 0}, {1, 1}, {7, 1}}) {
    SCOPED_TRACE(level);
    t.controller->SetActiveVisualLevel(level);
    EXPECT_EQ(t.controller->ActiveTurretVisual(), t.looks[static_cast<std::size_t>(shown)]);
    EXPECT_TRUE(t.looks[static_cast<std::size_t>(shown)]->sceneObject().ActiveSelf());
    EXPECT_FALSE(t.looks[static_cast<std::size_t>(1 - shown)]->sceneObject().ActiveSelf());
    // Showing a look again does not tilt it a second time.
    EXPECT_LT(DegreesBetween(t.head(static_cast<std::size_t>(shown)).Rotation(), Rest()), 0.01f);
  }
}

TEST_F(TurretTest, EachVisualLevelInitialisesTheThrowerAtTheActiveMuzzle) {
  BuiltTurret t = MakeTurret(scene);
  t.turret->Initialize();
  EXPECT_FALSE(t.thrower()->IsInitialized());  // waits for the first visual level
  int completed = 0;
  game::ProjectileThrower* seen = nullptr;
  // Subscribed before the first level is shown, because that call raises the event.
  auto sub = t.turret->OnTurretProjectileThrowerInitializeCompleted.Subscribe([&](game::ProjectileThrower& p) {
    ++completed;
    seen = &p;
  });
  t.controller->SetActiveVisualLevel(1);
  ASSERT_TRUE(t.thrower()->IsInitialized());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(seen, t.thrower());
  EXPECT_FLOAT_EQ(t.thrower()->TravelSpeed(), 20.f);
  EXPECT_EQ(t.thrower()->firePoint, engine::vec3(0.f, 0.f, 0.5f));
  const engine::vec3 muzzle = t.head(1).TransformPoint(engine::vec3(0.f, 0.f, 0.5f));
  EXPECT_LT(glm::distance(t.thrower()->FireWorldPosition(), muzzle), 1e-5f);

  // A value that differs from the default, so that the reset by the next level change can be seen.
  t.thrower()->Stats().Power.SetBasePercent(300.f);
  t.controller->SetActiveVisualLevel(0);  // a new thrower with fresh stats
  EXPECT_EQ(completed, 2);
  EXPECT_FLOAT_EQ(t.thrower()->Stats().Power.BasePercent(), 0.f);
}

TEST_F(TurretTest, GroundedColourWaitsForTheFirstVisualLevelThenAppliesAtOnce) {
  BuiltTurret t = MakeTurret(scene);
  t.turret->Initialize();
  const engine::vec4 red(1.f, 0.f, 0.f, 1.f), blue(0.f, 0.f, 1.f, 1.f);
  // No look is active yet, so the colour has to be remembered; it reaches look 1 when level 1 is
  // shown, and look 0 stays untouched throughout.
  t.turret->SetActiveTurretVisualGroundedMeshRendererColor(red);
  EXPECT_FALSE(t.looks[1]->groundedMeshRenderer->HasPropertyBlock());
  t.controller->SetActiveVisualLevel(1);
  EXPECT_EQ(t.looks[1]->groundedMeshRenderer->PropertyBlock().GetColor("_Color"), red);
  t.turret->SetActiveTurretVisualGroundedMeshRendererColor(blue);
  EXPECT_EQ(t.looks[1]->groundedMeshRenderer->PropertyBlock().GetColor("_Color"), blue);
  EXPECT_FALSE(t.looks[0]->groundedMeshRenderer->HasPropertyBlock());
}

TEST_F(TurretTest, FiresOnlyOnceTheHeadPointsAtThePlayerAndStopsAtOnceWhenReleased) {
  BuiltTurret t = MakeTurret(scene);
  t.turret->Initialize();
  t.controller->SetActiveVisualLevel(0);
  // The highest rate gives the shortest shot interval, so the first shot depends on the alignment
  // and not on the thrower's clock.
  t.thrower()->Stats().Rate.SetBasePercent(game::GameConfigs::Instance().GunStatMaxPercent);
  Step(60);  // a second at rest: the thrower's clock is long past one shot interval
  int shots = 0, frame = 0, firstShot = -1;
  // Captures frame by reference, so the first shot records the loop count at the moment it is
  // fired.
  auto sub = t.thrower()->OnShoot.Subscribe([&] {
    if (shots++ == 0) firstShot = frame;
  });

  // The player straight ahead at head height: the head must turn 30 degrees up-to-level, one per
  // frame. Aligned means within the 0.001 precision of the rotation check, about 5.1 degrees.
  const engine::vec3 player(0.f, 1.f, 12.f);
  const engine::quat aim = engine::LookRotation(player - t.head(0).Position());
  int firstActive = -1;
  // Step runs before the lock call, so a thrower switched on in one frame can shoot in the next at
  // the earliest. The head turns inside EnableLockToTarget, one degree per call, so the lock has
  // to be renewed every frame.
  for (frame = 1; frame <= 40; ++frame) {
    Step();
    t.turret->EnableLockToTarget(player);
    const bool aligned = game::GenericUtilities::IsQuaternionApproximate(t.head(0).Rotation(), aim, 0.001f);
    EXPECT_EQ(t.controller->IsAlignedWithTarget(), aligned) << frame;
    EXPECT_EQ(t.thrower()->IsActive(), aligned) << frame;
    if (aligned && firstActive < 0) firstActive = frame;
  }
  EXPECT_TRUE(t.turret->LockedToTarget());
  // One frame earlier 6 degrees are left, still outside the 5.1 degree tolerance.
  EXPECT_EQ(firstActive, 25);  // 30 - 25 = 5 degrees left
  EXPECT_LT(DegreesBetween(t.head(0).Rotation(), aim), 0.01f);
  EXPECT_EQ(firstShot, 26);  // the thrower's own update of the next frame takes the shot
  const int shotsWhenReleased = shots;

  t.turret->DisableLockToTarget();
  EXPECT_FALSE(t.thrower()->IsActive());
  EXPECT_FALSE(t.turret->LockedToTarget());
  // With the release above this makes ten calls of half a degree each. The turn back also happens
  // inside the call, so nine steps alone would not give the five degrees.
  for (int frame = 0; frame < 9; ++frame) {
    Step();
    t.turret->DisableLockToTarget();
  }
  // Ten frames back toward rest at half speed: five degrees of the thirty.
  EXPECT_NEAR(DegreesBetween(t.head(0).Rotation(), Rest()), 25.f, 0.05f);
  EXPECT_FALSE(t.controller->IsAlignedWithTarget());
  Step(60);
  EXPECT_EQ(shots, shotsWhenReleased);
}

TEST_F(TurretTest, EveryShotRecoilsTheHeadAlongItsForwardAndPutsItBack) {
  BuiltTurret t = MakeTurret(scene);
  t.controller->shootTweenerZOffset = -0.4f;
  t.controller->shootTweenerDuration = 0.1f;
  t.controller->shootTweenerEase = engine::Ease::Linear;
  t.turret->Initialize();
  t.controller->SetActiveVisualLevel(0);
  const engine::vec3 rest = t.head(0).LocalPosition();
  t.thrower()->OnShoot.Invoke();
  Step(3);  // 0.05 s: half way out
  // Half of the -0.4 offset, turned into the parent's space. The resting head looks 30 degrees up,
  // so moving back by 0.2 lowers it by 0.1 and shifts it by about -0.17 in z.
  const engine::vec3 back = t.head(0).LocalRotation() * engine::vec3(0.f, 0.f, -0.2f);
  EXPECT_LT(glm::distance(t.head(0).LocalPosition(), rest + back), 1e-3f);
  // If the second recoil took the displaced position as its start, the head would settle 0.2 away
  // from rest and drift further with later shots.
  t.thrower()->OnShoot.Invoke();  // a second shot mid-recoil completes the first one first
  Step(30);
  EXPECT_LT(glm::distance(t.head(0).LocalPosition(), rest), 1e-5f);
}

// The ratio is the sum of both percentages over GunStatMaxPercent. With 1000 as the maximum, 100 +
// 150 gives exactly 0.25 and reaches the first entry, while 249 gives 0.249 and does not. Past the
// last entry the level stays at the table's size, and an empty table gives 0.
TEST(TurretVisualLevelTest, CountsTheLeadingProgressEntriesTheRateRatioReaches) {
  game::GameConfigs configs;
  configs.GunStatMaxPercent = 1000.f;
  struct Case {
    std::vector<float> table;
    float upgrade, gun;
    int level;
  };
  const Case cases[] = {
      {{0.25f, 0.5f}, 0.f, 0.f, 0},   {{0.25f, 0.5f}, 249.f, 0.f, 0}, {{0.25f, 0.5f}, 100.f, 150.f, 1},
      {{0.25f, 0.5f}, 499.f, 0.f, 1}, {{0.25f, 0.5f}, 0.f, 500.f, 2}, {{0.25f, 0.5f}, 5000.f, 0.f, 2},
      {{0.2f, 0.8f, 0.5f}, 600.f, 0.f, 1},  // stops at the first entry above the ratio
      {{}, 900.f, 0.f, 0},
  };
  for (const Case& c : cases) {
    configs.TurretVisualLevelRatioProgress = c.table;
    // The level is computed from the installed configs, not from the local object, so each table
    // has to be installed before the call.
    game::GameConfigs::InstallCopy(configs);
    EXPECT_EQ(game::TurretVisualLevel::FromRateProgress(c.upgrade, c.gun), c.level) << c.upgrade << " + " << c.gun;
  }
  // This test has no fixture to clean up after it, so it removes the global configs itself.
  game::GameConfigs::ClearInstance();
}

class TurretManagerTest : public TurretTest {
 protected:
  TurretManagerTest() {
    auto& c = game::GameConfigs::Instance();
    c.EvolveTurretDetectNearDistance = 2.f;
    c.EvolveTurretDetectOffset = 4.f;
    c.GunMinRangeDistance = 10.f;
    c.GunMaxRangeDistance = 30.f;
    auto* object = scene.CreateObject("turrets");
    manager = object->AddComponent<game::TurretManager>();
    for (int i = 0; i < 2; ++i) turrets.push_back(MakeTurret(scene, object));
    // A child without a mount, which the manager has to skip when it lists its turrets.
    scene.CreateObject("not a turret", object);
    // The children must exist by now, since the manager collects its turrets here.
    manager->OnInitialize();
  }
  game::TurretManager* manager = nullptr;
  std::vector<BuiltTurret> turrets;
};

TEST_F(TurretManagerTest, ListsItsMountsInChildOrderAndRelaysCrateProgress) {
  ASSERT_EQ(manager->EvolveTurrets.size(), 2u);
  EXPECT_EQ(manager->EvolveTurrets[0], turrets[0].mount);
  EXPECT_EQ(manager->EvolveTurrets[1], turrets[1].mount);
  EXPECT_TRUE(turrets[0].turret->IsInitialized());
  EXPECT_TRUE(turrets[0].turret->IsActive());
  std::vector<float> earned;
  auto sub = manager->OnEvolveProgressIncrementEarned.Subscribe([&](float v) { earned.push_back(v); });
  // Fired in reverse child order, so the expected list shows that progress is passed on as it
  // comes, not sorted by turret.
  turrets[1].mount->OnArmyCrateDestroyed.Invoke(20.f);
  turrets[0].mount->OnArmyCrateDestroyed.Invoke(10.f);
  EXPECT_EQ(earned, (std::vector<float>{20.f, 10.f}));
}

TEST_F(TurretManagerTest, LocksOnlyTheTurretsWhoseShootingZoneHoldsThePlayer) {
  // The level comes first because it creates the thrower whose range is read below.
  manager->SetAttackersVisualLevel(0);
  manager->SetAttackersBaseStats(0.f, 0.f, 500.f);
  const float range = turrets[0].thrower()->Stats().Range.FinalValue();
  // Keeps the cases valid: the second turret is tried from 6 m in front, and the first from 3 m.
  ASSERT_GT(range, 6.f);
  // The second turret faces the runner (turned round) at twice the size: its zone is measured in
  // its own scaled units.
  engine::Transform& far = turrets[1].mount->transform();
  far.SetPositionAndRotation(engine::vec3(0.f, 0.f, 100.f), engine::AngleAxis(180.f, engine::vec3(0.f, 1.f, 0.f)));
  far.SetLocalScale(engine::vec3(2.f));
  struct Case {
    engine::vec3 player;
    bool first, second;
  };
  // A zone runs from the near distance of 2 to the thrower's range along the turret's forward, and
  // 2 to each side, half of the offset of 4. For the second turret the world distances are halved
  // by its scale: 5 m aside becomes 2.5 and falls outside.
  const Case cases[] = {
      {{0.f, 0.f, 1.9f}, false, false},            // nearer than the near distance
      {{0.f, 0.f, 2.f}, true, false},              // the near edge is inside
      {{1.9f, 5.f, 3.f}, true, false},             // height does not count
      {{2.1f, 0.f, 3.f}, false, false},            // beyond half the offset
      {{0.f, 0.f, range}, true, false},            // the far edge is inside
      {{0.f, 0.f, range + 0.1f}, false, false},    // past the thrower's range
      {{0.f, 0.f, -3.f}, false, false},            // behind
      {{3.f, 0.f, 94.f}, false, true},             // 6 m in front, 3 m aside: (1.5, 3) scaled
      {{5.f, 0.f, 94.f}, false, false},            // 2.5 scaled units aside
  };
  for (const Case& c : cases) {
    // One update without a step is enough, because the lock follows the zone at once and does not
    // wait for the head to turn. Leaving the zone drops it just as quickly, so the cases can share
    // the same turrets.
    manager->MainPlayerDistanceUpdated(c.player, 0.f);
    EXPECT_EQ(turrets[0].turret->LockedToTarget(), c.first) << c.player.x << "," << c.player.z;
    EXPECT_EQ(turrets[1].turret->LockedToTarget(), c.second) << c.player.x << "," << c.player.z;
  }
}

TEST_F(TurretManagerTest, FansStatsOutAndAGateChangesOnlyTheStatItsTypeNames) {
  FakeGateTypes types;
  manager->SetAttackersBaseStats(10.f, 20.f, 30.f);  // before any visual level: no thrower yet, no harm
  manager->SetAttackersVisualLevel(1);
  // Set again after the level change, as a new thrower starts with fresh stats.
  manager->SetAttackersBaseStats(100.f, 200.f, 300.f);
  manager->SetAttackersUpgradeStats(1.f, 2.f, 3.f);
  manager->SetAttackersGateStats(types.Power(), 5.f);
  manager->SetAttackersGateStats(types.Power(), 5.f);  // gates add up
  manager->SetAttackersGateStats(types.Range(), -7.f);
  manager->SetAttackersGateStats(types.Generic(), 50.f);
  manager->SetAttackersGateStats(nullptr, 50.f);
  for (const BuiltTurret& t : turrets) {
    const game::ProjectileThrowerStats& s = t.thrower()->Stats();
    EXPECT_EQ(t.controller->ActiveTurretVisual(), t.looks[1]);
    // Base, upgrade and gate percentages are kept apart. The two power gates give 5 + 5 = 10, the
    // range gate -7, and the generic and null types leave all three stats alone.
    EXPECT_EQ((std::vector<float>{s.Power.BasePercent(), s.Rate.BasePercent(), s.Range.BasePercent()}),
              (std::vector<float>{100.f, 200.f, 300.f}));
    EXPECT_EQ((std::vector<float>{s.Power.UpgradePercent(), s.Rate.UpgradePercent(), s.Range.UpgradePercent()}),
              (std::vector<float>{1.f, 2.f, 3.f}));
    EXPECT_EQ((std::vector<float>{s.Power.MathGatePercent(), s.Rate.MathGatePercent(), s.Range.MathGatePercent()}),
              (std::vector<float>{10.f, 0.f, -7.f}));
  }
}

}  // namespace
