/*
 * Drives enemies through their whole life: built from level-file JSON, activated, hit, killed,
 * sunk away, and leaving a money roll that pays into the wallet. Most tests call Build, which
 * parses the text, spawns the level and collects its enemies, and then act on the enemy or its
 * manager and step frames at 60 to the second. Where the calls to the body matter, a recorder
 * stands in for it; one test keeps the real soldier and measures his hands instead. The health
 * component is tested alone first, because it reports death repeatedly and the enemy has to reduce
 * that to a single death. The last test checks how the parser refuses bad enemy and turret
 * settings.
 */
#include "game/elements/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/load/LevelFile.h"
#include "content/scene/LevelBuilder.h"
#include "content/templates/Enemies.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/HumanoidStates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "game/core/GameManager.h"
#include "game/player/seams/EnemyBody.h"
#include "game/elements/EnemyManager.h"
#include "game/elements/HealthSystem.h"
#include "game/elements/MoneyRollCollectable.h"
#include "game/economy/pickup/WorldNotice.h"
#include "game/economy/PlayerWallet.h"
#include "game/player/IKController.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "tests/game/GameFixture.h"
#include "tests/support/DrawingRenderer.h"
#include "tests/game/elements/TurretTestSupport.h"

using namespace weapon_testing;

namespace {

// A hit that leaves health reports the new health and the damage: 10 - 4 gives {6, 4}. A hit that
// empties it clamps to zero and raises death instead of a decrease, so the list stays at two
// entries. Listeners must expect death more than once.
TEST(HealthSystemTest, HitsWearHealthDownToExactlyZeroAndEveryHitAtZeroRaisesDeathAgain) {
  engine::Scene scene;
  auto* health = scene.CreateObject("crate")->AddComponent<game::HealthSystem>();
  std::vector<std::pair<float, float>> decreased;
  int deaths = 0;
  auto a = health->OnHealthDecreased.Subscribe([&](float h, float d) { decreased.push_back({h, d}); });
  auto b = health->OnBecomeDead.Subscribe([&] { ++deaths; });
  health->Initialize(10.f);
  EXPECT_TRUE(health->IsInitialized());
  health->TakeDamage(0.f);  // alive: reported with the health unchanged
  health->TakeDamage(4.f);
  EXPECT_EQ(decreased, (std::vector<std::pair<float, float>>{{10.f, 0.f}, {6.f, 4.f}}));
  health->TakeDamage(25.f);  // more than is left
  EXPECT_EQ(health->CurrentHealth(), 0.f);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(decreased.size(), 2u);
  // At zero even a hit of 0 damage raises death, so these two take the count from 1 to 3.
  health->TakeDamage(1.f);
  health->TakeDamage(0.f);
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(decreased.size(), 2u);
  health->Initialize(5.f);  // refilled
  EXPECT_EQ(health->MaxHealth(), 5.f);
  EXPECT_EQ(health->CurrentHealth(), 5.f);
}

// What the enemy asked of its body, in order.
class RecordingBody final : public engine::Component, public game::IEnemyAnimator, public game::IEnemyHandIK {
 public:
  // Calls from both interfaces share one list, so a test can check their order across animation
  // and hands.
  std::vector<std::string> calls;
  void SetMovingAnim(bool m) override { calls.push_back(m ? "moving" : "still"); }
  void SetMirrorStrafeAnim(bool m) override { calls.push_back(m ? "mirror" : "plain"); }
  void SetDeadAnim() override { calls.push_back("dead"); }
  void SetIKPoint(engine::AvatarIKGoal goal, engine::Transform&, float w) override {
    // Keeps the goal's enum number and the weight, as in "ik 2 1". The transform is not recorded;
    // the test with the real soldier checks where the hands end up.
    calls.push_back(engine::Str("ik ", static_cast<int>(goal), " ", w));
  }
  void ResetAllIK() override { calls.push_back("ik reset"); }
};

// A straight road 6 m wide and 100 m long with the enemies of `elements` (level-file JSON).
class EnemyTest : public game_testing::TunedGameFixture {
 protected:
  EnemyTest() {
    engine::PhysicsWorld::Install(scene);
    auto& c = game::GameConfigs::Instance();
    // This radius is the 2 m limit that the landed rolls are checked against below.
    c.EnemyKillRewardDropRadius = 2.f;
    c.EnemyProjectileTravelSpeed = 15.f;
  }

  // Parses and spawns as the game would, then initialises last. The recorder has to be swapped in
  // between spawning and Initialize, because the enemy already sets its hands and starts its
  // strafe during Initialize and those calls would be missed. Enemies are appended, so a test
  // should build once. A failed ASSERT returns from this helper alone, not from the test that
  // called it.
  void Build(const std::string& elements, bool withBody = false) {
    const std::string text = R"({"format": 1, "ID": 900, "roads": [
        {"kind": "spline", "type": "linear", "points": [{"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 100], "width": 6}]},
        {"kind": "ending", "finish": [0, 0, 10], "width": 6}],
      "managers": [{"kind": "enemies", "elements": [)" + elements + "]}]}";
    content::LevelParse parse = content::ParseLevel(nlohmann::json::parse(text), "enemies.json");
    ASSERT_TRUE(parse.level) << (parse.problems.empty() ? "" : parse.problems[0].reason);
    level = engine::Spawn(content::MakeLevelTemplate(*parse.level));
    ASSERT_NE(level, nullptr);
    manager = level->GetManager<game::EnemyManager>();
    ASSERT_NE(manager, nullptr);
    for (auto* e : level->sceneObject().GetComponentsInChildren<game::Enemy>()) {
      enemies.push_back(e);
      if (withBody) {
        auto* rec = e->sceneObject().AddComponent<RecordingBody>();
        e->playerAnimatorController = rec;
        e->ikController = rec;
        bodies.push_back(rec);
      }
    }
    level->Initialize();
  }
  // Searched afresh on each call, since rolls appear under the manager's object when an enemy dies
  // and vanish when picked up.
  std::vector<game::MoneyRollCollectable*> Rolls() const {
    return manager->sceneObject().GetComponentsInChildren<game::MoneyRollCollectable>();
  }

  game::RunnerLevel* level = nullptr;
  game::EnemyManager* manager = nullptr;
  std::vector<game::Enemy*> enemies;
  std::vector<RecordingBody*> bodies;
};

TEST_F(EnemyTest, ShowsTheCeilingOfItsHealthAndKeepsShootingWhenHit) {
  Build(R"({"kind": "enemy", "levelDistance": 30, "settings": {"health": 10.2}})");
  game::Enemy* enemy = enemies[0];
  // Rounding up means a living enemy never shows 0: with 0.2 health left the display would still
  // read 1.
  EXPECT_EQ(enemy->healthDisplayer->text, "11");
  manager->ActivateAllEnemies();
  enemy->OnProjectileHit(enemy->transform().Position(), 3.f);
  EXPECT_EQ(enemy->healthDisplayer->text, "8");  // 7.2
  EXPECT_TRUE(enemy->IsActive());
  EXPECT_TRUE(enemy->projectileThrower->IsActive());
  EXPECT_EQ(manager->Enemies.size(), 1u);
}

TEST_F(EnemyTest, DiesOnceDropsOneRollAndSinksAway) {
  Build(R"({"kind": "enemy", "levelDistance": 30, "settings": {"health": 5, "moneyReward": 25,
            "fadeDuration": 1, "buryDelay": 0.5, "buryDuration": 1}})",
        true);
  game::Enemy* enemy = enemies[0];
  // Drops the calls made while the level was initialised, so the list compared below holds what
  // death alone asked of the body.
  bodies[0]->calls.clear();
  manager->ActivateAllEnemies();
  int deaths = 0;
  auto sub = enemy->OnBecomeDead.Subscribe([&](game::Enemy& e) {
    ++deaths;
    EXPECT_TRUE(e.projectileThrower->IsActive());  // raised before any death effect
  });
  const engine::vec3 at = enemy->transform().Position();
  enemy->OnProjectileHit(at, 9.f);
  enemy->OnProjectileHit(at, 9.f);  // a late hit on the dead enemy
  // Goes past the enemy straight to its health component, which raises its own death event again
  // at zero. The enemy must not pass that on or drop a second roll.
  enemy->GetHealthSystem()->TakeDamage(1.f);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(manager->Enemies.empty());
  ASSERT_EQ(Rolls().size(), 1u);
  EXPECT_EQ(Rolls()[0]->MoneyReward(), 25.f);
  EXPECT_TRUE(Rolls()[0]->IsInitialized());
  EXPECT_EQ(enemy->healthDisplayer->text, "0");
  EXPECT_FALSE(enemy->IsActive());
  EXPECT_FALSE(enemy->projectileThrower->IsActive());
  // The gun's object is switched off as well as its shooting, so the weapon disappears at once
  // while the body stays to fade and sink.
  EXPECT_FALSE(enemy->projectileThrower->sceneObject().ActiveSelf());
  EXPECT_FALSE(enemy->capsuleCollider->Enabled());
  EXPECT_EQ(enemy->skinnedMeshRenderer->SharedMaterial(), enemy->deadMaterial);
  EXPECT_EQ(bodies[0]->calls, (std::vector<std::string>{"ik reset", "dead"}));

  // Turns false once the enemy is destroyed. The raw pointer may be used only while this still
  // holds.
  engine::Ref<game::Enemy> ref(enemy);
  // Sinking starts at 0.65 + 0.5 = 1.15 s, so after 1 s the display has faded out but the height
  // is unchanged.
  Step(60);  // 0.65 s of fade, then the delay
  EXPECT_EQ(enemy->healthDisplayer->color.a, 0.f);
  EXPECT_NEAR(enemy->transform().Position().y, at.y, 1e-4f);
  Step(54);  // 1.9 s: three quarters of the sinking time, eased in
  ASSERT_TRUE(ref);
  // 114 frames make 1.9 s, which is 0.75 s into the one-second descent. The sine ease gives 1 -
  // cos(0.75 * 90 degrees) = 0.617, so the body is about 1.85 of its 3 units down.
  EXPECT_NEAR(enemy->transform().Position().y, at.y - 3.f * (1.f - std::cos(0.75f * 1.5707963f)), 0.05f);
  // 134 frames make about 2.23 s, past the end of the descent at 2.15 s, where the enemy is
  // removed.
  Step(20);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyTest, DeflectedShotsThatArriveTogetherKillOnceAndEachKillDropsItsOwnRoll) {
  Build(R"({"kind": "enemy", "levelDistance": 30, "offset": -0.5, "settings": {"health": 5}},
           {"kind": "enemy", "levelDistance": 30, "offset": 0.5, "settings": {"health": 5}})");
  // Noted before the shots, because the drops are measured from where each enemy stood and the
  // enemies themselves go away later.
  std::vector<engine::vec3> at;
  for (game::Enemy* e : enemies) at.push_back(e->transform().Position());
  // Three deflected shots in the same frame: two into the first enemy, one into the second.
  for (const engine::vec3& from : {at[0], at[0] + engine::vec3(0.1f, 0.f, 0.f), at[1]})
    LaunchProjectile(from + engine::vec3(0.f, 1.f, -3.f), engine::vec3(0, 0, 1), 60.f, 20.f, true, 8.f);
  Step(10);
  EXPECT_TRUE(manager->Enemies.empty());
  // Roll i is compared with enemy i below, so this relies on the rolls being found in the order of
  // the enemies. One shot is enough for the second enemy, so the first one's second shot hits a
  // body that is already dead.
  const auto rolls = Rolls();
  ASSERT_EQ(rolls.size(), 2u);
  Step(60);  // landed
  for (std::size_t i = 0; i < rolls.size(); ++i) {
    const engine::vec3 p = rolls[i]->transform().Position();
    EXPECT_LE(glm::length(engine::vec2(p.x - at[i].x, p.z - at[i].z)), 2.f + 1e-4f);
    EXPECT_NEAR(p.y, at[i].y, 1e-4f);
    EXPECT_NEAR(rolls[i]->transform().LocalScale().x, 1.f, 1e-4f);
  }
}

TEST_F(EnemyTest, StrafesFirstTowardTheUpperEndOfASymmetricIntervalMirroringAtEachEnd) {
  // Width 1 on a 6 m road: the safe interval is +-2.5 m about the centre; 2.5 m/s makes one second a leg.
  Build(R"({"kind": "enemy", "levelDistance": 30, "settings": {"moving": true, "moveSpeed": 2.5}})", true);
  // Hands on the rifle's grips first, then the strafe; the near end (+x) lies to the right.
  const std::vector<std::string> atStart{"ik 2 1", "ik 3 1", "moving", "mirror"};
  EXPECT_EQ(bodies[0]->calls, atStart);
  engine::Transform& t = enemies[0]->transform();
  const float x0 = t.Position().x;
  // Frames count on from the sample before; x is the offset from the starting point, not a road
  // coordinate.
  struct Sample {
    int frames;
    float x;
  };
  // At 2.5 m/s, 30 frames cover 1.25 m. The running totals of 60 and 180 frames fall on the two
  // ends, at +2.5 and -2.5, and the enemy keeps its place along the road throughout.
  for (Sample s : {Sample{30, 1.25f}, {30, 2.5f}, {60, 0.f}, {60, -2.5f}, {60, 0.f}, {30, 1.25f}}) {
    Step(s.frames);
    EXPECT_NEAR(t.Position().x - x0, s.x, 0.05f);
    EXPECT_NEAR(t.Position().z, 30.f, 1e-3f);
  }
  // Two turns, two new calls: "plain" at the upper end and "mirror" at the lower. The hands and
  // the moving flag are not set again.
  EXPECT_EQ(bodies[0]->calls, (std::vector<std::string>{"ik 2 1", "ik 3 1", "moving", "mirror", "plain", "mirror"}));
  enemies[0]->OnProjectileHit(t.Position(), 100.f);  // death stops the strafe where it is
  const float xDead = t.Position().x;
  Step(20);
  // Exact equality is meant: a strafe still running would have moved the enemy by more than 0.8 m
  // in 20 frames.
  EXPECT_EQ(t.Position().x, xDead);
}

// The soldier's own body, as the level builds him: the enemy's calls reach the humanoid animator's
// parameters and states, and both hands stay on the rifle's grips (strafing, recoiling) until death
// lets go. His bones are posed only while something is drawn.
TEST_F(EnemyTest, TheSoldiersBodyStrafesWithHisHandsOnTheGripsAndLetsGoWhenHeDies) {
  // Created before the level and kept to the end of the test, since without something drawing the
  // bones would stay unposed and the distances below would mean nothing.
  const testing_support::DrawingRenderer drawing;
  Build(R"({"kind": "enemy", "levelDistance": 30, "settings": {"moving": true, "moveSpeed": 2.5}})");
  game::Enemy* enemy = enemies[0];
  // The enemy knows its body through two interfaces; the casts prove that the level wired in the
  // real components and not some other implementation.
  auto* wrapper = dynamic_cast<game::PlayerAnimatorController*>(enemy->playerAnimatorController);
  auto* ik = dynamic_cast<game::IKController*>(enemy->ikController);
  ASSERT_TRUE(wrapper && wrapper->animator && ik);
  ASSERT_TRUE(enemy->gunLeftHandPoint && enemy->gunRightHandPoint);
  engine::Animator& animator = *wrapper->animator;
  ASSERT_EQ(ik->GetComponent<engine::Animator>(), &animator);  // the IK answers this animator's IK pass
  const engine::Rig& rig = animator.GetRig();
  struct Grip {
    engine::AvatarIKGoal goal;
    engine::Transform* point;
    engine::Transform* hand;
  };
  const Grip grips[] = {
      {engine::AvatarIKGoal::LeftHand, enemy->gunLeftHandPoint, rig.BoneTransform(rig.FindBone(engine::humanoid::kHand[0]))},
      {engine::AvatarIKGoal::RightHand, enemy->gunRightHandPoint, rig.BoneTransform(rig.FindBone(engine::humanoid::kHand[1]))}};
  // Distance between the hand bone and its grip in world space, which tests the pose itself and
  // not just the weights asked for.
  auto gap = [](const Grip& g) { return glm::distance(g.hand->Position(), g.point->Position()); };

  EXPECT_TRUE(animator.GetBool("IsMoving"));
  EXPECT_TRUE(animator.GetBool("IsMirrorStafe"));  // heading for the near end first
  for (const Grip& g : grips) {
    ASSERT_NE(g.hand, nullptr);
    EXPECT_TRUE(ik->HasTarget(g.goal));
    EXPECT_EQ(ik->GetIKWeight(g.goal), 1.f);
  }
  struct Moment {
    int frames;
    bool shoot;  // a shot first: the rifle recoils and the hands must follow it
    bool mirrored;
    const char* state;
  };
  // The totals are 1, 31, 76 and 80 frames. The turn comes after one second, at frame 60, so the
  // first two moments are mirrored and the last two are not. The last one looks 4 frames after a
  // shot, while the rifle is still being kicked, so hands that lagged behind it would show.
  for (Moment m : {Moment{1, false, true, engine::humanoid::kStrafeMirrored}, {30, true, true, engine::humanoid::kStrafeMirrored},
                   {45, false, false, engine::humanoid::kStrafe}, {4, true, false, engine::humanoid::kStrafe}}) {
    // Raises the event by hand, so the recoil can be timed without waiting for the thrower's own
    // shooting.
    if (m.shoot) enemy->projectileThrower->OnShoot.Invoke();
    Step(m.frames);
    SCOPED_TRACE(m.state);
    EXPECT_EQ(animator.GetBool("IsMirrorStafe"), m.mirrored);
    EXPECT_EQ(animator.CurrentStateName(), m.state);
    for (const Grip& g : grips) {
      EXPECT_EQ(animator.GetIKPositionWeight(g.goal), 1.f);
      EXPECT_EQ(animator.GetIKRotationWeight(g.goal), 1.f);
      EXPECT_LT(gap(g), 0.01f);
    }
  }

  enemy->OnProjectileHit(enemy->transform().Position(), 100.f);
  // The parameters change within the hit itself, before a frame is stepped. The animator needs
  // frames to reach the dead state, so that is checked after the step.
  EXPECT_FALSE(animator.GetBool("IsMoving"));
  EXPECT_TRUE(animator.GetTrigger("IsDead"));
  Step(30);
  EXPECT_EQ(animator.CurrentStateName(), engine::humanoid::kDead);
  for (const Grip& g : grips) {
    EXPECT_FALSE(ik->HasTarget(g.goal));
    EXPECT_EQ(ik->GetIKWeight(g.goal), 0.f);
    EXPECT_EQ(animator.GetIKPositionWeight(g.goal), 0.f);
    EXPECT_GT(gap(g), 0.2f);  // the arms fall with him
  }
}

TEST_F(EnemyTest, EachShotRecoilsTheGunAndReturnsIt) {
  Build(R"({"kind": "enemy", "levelDistance": 30})");
  engine::Transform& gun = enemies[0]->projectileThrower->transform();
  // Every angle below is measured from this pose, so leftover rotation from an earlier recoil
  // would show up.
  const engine::quat rest = gun.LocalRotation();
  enemies[0]->projectileThrower->OnShoot.Invoke();
  Step(6);  // 0.1 s: kicked 10 degrees
  EXPECT_NEAR(engine::Angle(gun.LocalRotation(), rest), 10.f, 0.5f);
  Step(6);
  // If the second kick started from a half-returned gun, the angle would come out above 10 degrees
  // and the gun would settle away from its rest pose.
  enemies[0]->projectileThrower->OnShoot.Invoke();  // mid-recoil: completes, then starts over
  Step(6);
  EXPECT_NEAR(engine::Angle(gun.LocalRotation(), rest), 10.f, 0.5f);
  Step(30);
  EXPECT_LT(engine::Angle(gun.LocalRotation(), rest), 0.01f);
}

TEST_F(EnemyTest, ShootsFromActivationUntilTheRunnerIsMoreThanTenUnitsPast) {
  Build(R"({"kind": "enemy", "levelDistance": 30}, {"kind": "enemy", "levelDistance": 60})");
  EXPECT_FALSE(enemies[0]->IsActive());  // inactive until play starts
  manager->ActivateAllEnemies();
  struct Case {
    float runner;
    bool first, second;
  };
  // The rows run in order on the same two enemies. At 40 the runner is exactly 10 past the first
  // one, which still shoots; at 41 it stops. Going back to 0 does not wake it, so passing an enemy
  // is final. The second one, at 60, stops at 71 in the same way.
  for (Case c : {Case{0.f, true, true}, {40.f, true, true}, {41.f, false, true}, {0.f, false, true}, {71.f, false, false}}) {
    manager->MainPlayerDistanceUpdated(engine::vec3(0.f), c.runner);
    EXPECT_EQ(enemies[0]->IsActive(), c.first) << c.runner;
    EXPECT_EQ(enemies[1]->IsActive(), c.second) << c.runner;
    EXPECT_EQ(enemies[0]->projectileThrower->IsActive(), c.first) << c.runner;
  }
}

TEST_F(EnemyTest, StatsReachEveryLivingEnemyAndAGateOnlyItsOwnStat) {
  turret_testing::FakeGateTypes types;
  Build(R"({"kind": "enemy", "levelDistance": 30}, {"kind": "enemy", "levelDistance": 40}, {"kind": "enemy", "levelDistance": 50})");
  // Killed before any stats are handed out, so it has left the manager's list and should receive
  // none. No frame is stepped in this test, so its pointer can still be read at the end.
  enemies[1]->OnProjectileHit(engine::vec3(0.f), 1000.f);
  manager->SetAttackersBaseStats(100.f, 200.f, 300.f);
  manager->SetAttackersUpgradeStats(1.f, 2.f, 3.f);
  manager->SetAttackersGateStats(types.Power(), 4.f);
  manager->SetAttackersGateStats(types.Rate(), 5.f);
  manager->SetAttackersGateStats(types.Generic(), 50.f);
  manager->SetAttackersVisualLevel(2);  // not theirs
  // The order is base, upgrade, gate, as in the expected triples below.
  auto percents = [](const game::GameplayElementStat& s) {
    return std::vector<float>{s.BasePercent(), s.UpgradePercent(), s.MathGatePercent()};
  };
  for (game::Enemy* e : {enemies[0], enemies[2]}) {
    game::ProjectileThrowerStats& s = e->projectileThrower->Stats();
    EXPECT_EQ(percents(s.Power), (std::vector<float>{100.f, 1.f, 4.f}));
    EXPECT_EQ(percents(s.Rate), (std::vector<float>{200.f, 2.f, 5.f}));
    // Range has no gate call of its own here, so its last figure stays 0, and the generic gate's
    // 50 reaches none of the three.
    EXPECT_EQ(percents(s.Range), (std::vector<float>{300.f, 3.f, 0.f}));
  }
  EXPECT_EQ(percents(enemies[1]->projectileThrower->Stats().Power), (std::vector<float>{0.f, 0.f, 0.f}));
}

// Adds the game manager, which holds the main wallet, and catches the notices that a pick-up would
// show on screen.
class MoneyRollTest : public EnemyTest {
 protected:
  MoneyRollTest() {
    game = scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
    game::SetWorldNoticeShower([this](const game::WorldNotice& n) { notices.push_back(n); });
  }
  // The handler captures this fixture, so it must be taken out before the fixture goes; a later
  // notice would otherwise call into a destroyed object.
  ~MoneyRollTest() override { game::SetWorldNoticeShower(nullptr); }
  // A bare collider on the given layer. The tests pass it straight to OnTriggerEnter, so no
  // physics overlap is needed and the layer is what tells the player from an enemy.
  engine::Collider& Toucher(int layer) {
    auto* o = scene.CreateObject("toucher");
    o->SetLayer(layer);
    return *o->AddComponent<engine::SphereCollider>();
  }
  game::GameManager* game = nullptr;
  std::vector<game::WorldNotice> notices;
};

TEST_F(MoneyRollTest, PaysItsRewardIntoTheMainWalletExactlyOnceWithTheCoinNotice) {
  // The game manager needs a frame before its main wallet is used, so this step comes ahead of the
  // check.
  Step();
  ASSERT_NE(game->MainWallet(), nullptr);
  game::PlayerWallet& wallet = *game->MainWallet();
  wallet.SetExactCurrency(100.f);
  // The reward of 12.5 is doubled to 25, so the balance goes from 100 to 125. The notice shows the
  // amount paid and not the bare reward.
  wallet.SetIncomeMultiplier(2.f);  // the income upgrade scales what a pick-up pays
  Build(R"({"kind": "enemy", "levelDistance": 30, "settings": {"moneyReward": 12.5}})");
  enemies[0]->OnProjectileHit(engine::vec3(0.f), 100.f);
  ASSERT_EQ(Rolls().size(), 1u);
  game::MoneyRollCollectable* roll = Rolls()[0];
  engine::Ref<game::MoneyRollCollectable> ref(roll);

  roll->OnTriggerEnter(Toucher(game::TagsAndLayers::EnemyLayerIndex()));  // not the player
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 100.f);
  engine::Collider& player = Toucher(game::TagsAndLayers::MainPlayerLayerIndex());
  roll->OnTriggerEnter(player);
  // The roll is removed with the next frame, so it can still be touched now; it has to remember
  // that it has paid.
  roll->OnTriggerEnter(player);  // a second contact before the roll is gone
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 125.f);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].text, "+25.0 <sprite=0>");
  EXPECT_TRUE(notices[0].forceShow);
  EXPECT_EQ(notices[0].direction, engine::vec3(0.f, 1.f, 0.f));
  // Has to be compared before the next step, while the roll and its transform still exist.
  EXPECT_EQ(notices[0].position, roll->transform().TransformPoint(roll->localSpaceNotificationSpawnPoint));
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(MoneyRollTest, IgnoresThePlayerUntilItHoldsAReward) {
  Step();
  game::PlayerWallet& wallet = *game->MainWallet();
  const float before = wallet.CurrencyAmount();
  // Spawned straight from the template and not dropped by an enemy, so no one has given it a
  // reward. Touching it must neither pay nor show a notice.
  auto* roll = engine::Spawn(content::MoneyRollTemplate());
  roll->OnTriggerEnter(Toucher(game::TagsAndLayers::MainPlayerLayerIndex()));
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), before);
  EXPECT_TRUE(notices.empty());
}

}  // namespace

namespace {

// Needs no scene, since parsing alone decides the outcome. Each case breaks one thing in an
// otherwise acceptable file, so the first problem reported must be that one.
TEST(EnemyAndTurretKindsTest, ALevelFileWithABadSettingIsRefusedNamingItsPointer) {
  struct Case {
    const char* manager;
    const char* element;
    // The JSON pointer to the offending value, with list positions counted from 0: the first
    // element of the first manager.
    const char* pointer;
    // A fragment to look for in the message, so the rest of the wording can change without
    // breaking the test.
    const char* reason;
  };
  const Case cases[] = {
      {"enemies", R"({"kind": "enemy", "levelDistance": 10, "settings": {"health": 0}})",
       "/managers/0/elements/0/settings/health", "must lie in"},
      {"enemies", R"({"kind": "enemy", "levelDistance": 10, "settings": {"moving": "yes"}})",
       "/managers/0/elements/0/settings/moving", "expected true or false"},
      {"enemies", R"({"kind": "enemy", "levelDistance": 10, "settings": {"speed": 2}})",
       "/managers/0/elements/0/settings/speed", "is not a known setting"},
      {"turrets", R"({"kind": "turret", "levelDistance": 10, "settings": {"ring": "pink"}})",
       "/managers/0/elements/0/settings/ring", "expected one of"},
      {"turrets", R"({"kind": "enemy", "levelDistance": 10})", "/managers/0/elements/0/kind", ""},
  };
  for (const Case& c : cases) {
    // The manager kind and the element are spliced into a minimal level. An enemy placed under a
    // turret manager is refused at its kind, before its settings matter.
    const std::string text = std::string(R"({"format": 1, "ID": 901, "roads": [
        {"kind": "spline", "points": [{"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 40], "width": 6}]}],
      "managers": [{"kind": ")") + c.manager + R"(", "elements": [)" + c.element + "]}]}";
    const content::LevelParse parse = content::ParseLevel(nlohmann::json::parse(text), "bad.json");
    EXPECT_FALSE(parse.level) << c.element;
    ASSERT_FALSE(parse.problems.empty()) << c.element;
    EXPECT_EQ(parse.problems[0].pointer, c.pointer) << c.element;
    EXPECT_NE(parse.problems[0].reason.find(c.reason), std::string::npos) << parse.problems[0].reason;
  }
}

}  // namespace
