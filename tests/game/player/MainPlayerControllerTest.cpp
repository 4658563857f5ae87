// The main player: death, the sword in hand across deflections, and its contacts with gates, sword
// gates, obstacles and speed bands (through the seams the level's elements implement).
#include "game/player/MainPlayerController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/player/PlayerAnimatorController.h"
#include "tests/game/player/PlayerTestSupport.h"
#include "tests/game/player/WeaponTestSupport.h"

using namespace game;
using engine::vec3;

namespace {

// Stands in for a math gate: it answers with whatever side the test has put in `sub` and logs each
// position it is asked about, so a test can check both what the player asked and whether it used
// the side up.
class FakeGate final : public engine::Component, public IPassableMathGate {
 public:
  Sub sub;
  int consumed = 0;
  std::vector<vec3> askedAt;
  Sub GetMathGateSubForPosition(const vec3& position) override {
    askedAt.push_back(position);
    return sub;
  }
  void ConsumeMathGateSub(const Sub&) override { ++consumed; }
};

// Carries the contact seam and nothing else, so a test can check by its address that the player
// reports this very component.
class FakeSwordGate final : public engine::Component, public ISwordGateContact {};
// Implements none of the contact seams, so whatever happens on touching it can come only from the
// layer of its collider.
class PlainBlock final : public engine::Component {};

class FakeObstacle final : public engine::Component, public IPlayerObstacle {
 public:
  // Left empty it makes a plain obstacle, which knocks the player back; with a direction set the
  // same fake acts as a speed band.
  std::optional<SlideDirection> band;
  std::optional<SlideDirection> SpeedBandDirection() const override { return band; }
};

class MainPlayer : public player_testing::PlayerFixture {
 protected:
  // A trigger on `layer` whose parent carries a T: the player finds it up the collider's chain.
  template <typename T>
  std::pair<T*, engine::Collider*> Contact(int layer) {
    engine::Scene::BuildScope build(scene);
    auto* owner = scene.CreateObject("element");
    T* component = owner->AddComponent<T>();
    auto* child = scene.CreateObject("collider", owner);
    // Only the child gets the layer and only the parent the component, so a contact works only if
    // the player reads the layer from the collider and then searches upwards for the component.
    child->SetLayer(layer);
    auto* box = child->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    return {component, box};
  }

  // The player made and one frame on, with its first sword in hand (null, with a failure, if not).
  MainPlayerController* PlayerWithSword() {
    MainPlayerController* player = MakePlayer();
    Step(1);
    if (player && player->ActiveGunDataVisual()) return player;
    ADD_FAILURE() << "no player with a sword in hand";
    return nullptr;
  }

  // Unpooled projectiles flying slowly at the player through the middle of its catch sphere.
  std::vector<Projectile*> FireIntoCatchSphere(MainPlayerController& player, int count) {
    const vec3 center = player.transform().TransformPoint(content::kCatchCenter);
    std::vector<Projectile*> fired;
    for (int i = 0; i < count; ++i)
      fired.push_back(weapon_testing::LaunchProjectile(center + vec3(0.2f * static_cast<float>(i), 0.f, 0.f),
                                                       {0.f, 0.f, -1.f}, 0.1f, 50.f, false));
    return fired;
  }
};

// Death has to win over a knock-back that is still running: the timer's end must not set the
// player moving again, and a second Die must not raise the events twice.
TEST_F(MainPlayer, DiesOnceAndStaysDownEvenWhenAKnockBackEnds) {
  MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  gameplay->StartGameplay();
  Step(2);
  int deaths = 0;
  std::vector<bool> finishes;
  auto onDeath = player->OnDeath.Subscribe([&] { ++deaths; });
  auto onFinish = gameplay->OnGameplayFinished.Subscribe([&](bool success) { finishes.push_back(success); });

  auto [obstacle, collider] = Contact<FakeObstacle>(TagsAndLayers::ObstacleLayerIndex());
  player->OnTriggerEnter(*collider);  // a knock-back timer is running when death comes
  player->Die();
  player->Die();
  // A knock-back is over within 61 frames, as the last test here shows, so 90 frames (1.5 s) take
  // the player past the end of the timer started before its death.
  Step(90);

  EXPECT_EQ(deaths, 1);
  // One entry holding false: the level is reported as lost, and only once in spite of the two
  // calls.
  EXPECT_EQ(finishes, std::vector<bool>{false});
  EXPECT_TRUE(player->IsDead());
  EXPECT_FALSE(player->IsActive());
  EXPECT_FALSE(player->runnerFollower->Enabled());
  EXPECT_FALSE(player->runnerFollower->IsActive());
  ASSERT_NE(player->playerAnimatorController->animator, nullptr);
  EXPECT_TRUE(player->playerAnimatorController->animator->GetTrigger(PlayerAnimatorController::IsDeadId()));
}

TEST_F(MainPlayer, TwoDeflectionsWithOneLeftPutTheNextSwordInHandAndShowItsCount) {
  MainPlayerController* player = PlayerWithSword();
  ASSERT_NE(player, nullptr);
  GunDataVisual* first = player->ActiveGunDataVisual();
  first->DecreaseDeflectCount(first->RemainingDeflectCount() - 1);
  std::vector<int> deflected, changes;
  auto onDeflected = player->OnProjectilesDeflected().Subscribe(
      [&](std::span<Projectile* const>, int n) { deflected.push_back(n); });
  auto onChanged = player->OnActiveGunDataVisualChanged.Subscribe([&](int level) { changes.push_back(level); });

  FireIntoCatchSphere(*player, 2);
  Step(1);

  EXPECT_EQ(deflected, std::vector<int>{2});
  EXPECT_EQ(changes, std::vector<int>{0});
  GunDataVisual* next = player->ActiveGunDataVisual();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_EQ(next->transform().Parent(), player->ActiveVisual()->swordHoldReferenceTransform);
  EXPECT_EQ(next->RemainingDeflectCount(), configs->MainGunDeflectCountPerLevel[0]);
  EXPECT_EQ(player->deflectCountText->text, std::to_string(next->RemainingDeflectCount()));
  EXPECT_FALSE(first->ActivelyUsing());
  EXPECT_EQ(swords->SwordCount(), SwordManager::MAX_SWORD_COUNT);
}

// Skills read the sword in hand when the deflection is reported, so the frame that uses up a
// sword still fires that sword's shots, not those of the sword that follows it.
TEST_F(MainPlayer, TheLastDeflectionOfASwordFiresThatSwordsSkill) {
  MainPlayerController* player = PlayerWithSword();
  ASSERT_NE(player, nullptr);
  for (const auto& sword : swords->SwordsList()) sword->skill = Skills::None;
  GunDataVisual* first = player->ActiveGunDataVisual();
  first->skill = Skills::TripleShoot;
  first->DecreaseDeflectCount(first->RemainingDeflectCount() - 1);

  FireIntoCatchSphere(*player, 1);
  Step(1);
  EXPECT_NE(player->ActiveGunDataVisual(), first);
  EXPECT_EQ(player->projectileThrower->GetPool()->CountActive(), 2u);  // the triple shot's two
}

// In number mode (as shipped) a caught shot flies back as its number.
TEST_F(MainPlayer, CaughtShotsFlyBackAsTheirNumbers) {
  ASSERT_TRUE(configs->ProjectileDeflectAsNumberModel);
  MainPlayerController* player = PlayerWithSword();
  ASSERT_NE(player, nullptr);
  Projectile* shot = FireIntoCatchSphere(*player, 1)[0];
  Step(1);
  EXPECT_TRUE(shot->IsDeflected());
  EXPECT_TRUE(convertor->IsShowingDigits(*shot));
}

// The sword in hand is at full size (the hold point's scale), after the level starts and after the
// gun evolves, once the new swords' reveal is over.
TEST_F(MainPlayer, TheSwordInHandKeepsItsFullSize) {
  content::ApplySwordQueueLayout(*swords);  // queued swords smaller than the one in hand
  ASSERT_LT(swords->inactiveSwordLocalScale, 1.f);
  MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  Step(30);
  ASSERT_NE(player->ActiveGunDataVisual(), nullptr);
  EXPECT_EQ(player->ActiveGunDataVisual()->transform().LocalScale(), vec3(1.f));

  gameplay->GetEvolveProgressTracker()->AddToTemporary(static_cast<float>(player_testing::kEvolveStep));
  Step(30);
  GunDataVisual* held = player->ActiveGunDataVisual();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->Level(), 1);
  EXPECT_EQ(held->transform().LocalScale(), vec3(1.f));
  for (const auto& sword : swords->SwordsList()) {
    if (sword.Get() == held) continue;
    EXPECT_EQ(sword->transform().LocalScale(), vec3(swords->inactiveSwordLocalScale));
  }
}

// A better sword that replaces the one in hand: the player takes the next sword at once (it would
// otherwise run on unarmed), and the newcomer is born where the replaced sword was put away, behind
// the queue, to glide to its slot from there.
TEST_F(MainPlayer, ReplacingTheSwordInHandPutsTheNextInHandAndTheNewcomerBehindTheQueue) {
  MainPlayerController* player = PlayerWithSword();
  ASSERT_NE(player, nullptr);
  GunDataVisual* held = player->ActiveGunDataVisual();
  const GunData better = guns->GetGunData(GunType::Main, 1);
  for (int i = 0; i < SwordManager::MAX_SWORD_COUNT - 1; ++i) ASSERT_TRUE(swords->TryAdd(better));  // the queue first
  ASSERT_EQ(player->ActiveGunDataVisual(), held);

  vec3 putAway(0.f);
  auto afterThePlayer = swords->OnGunDataVisualReplaced.Subscribe(
      [&](GunDataVisual& old) { putAway = old.transform().Position(); });
  ASSERT_TRUE(swords->TryAdd(better));  // now the one in hand
  GunDataVisual* next = player->ActiveGunDataVisual();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, held);
  EXPECT_EQ(next->Level(), 1);
  engine::Transform* hold = player->ActiveVisual()->swordHoldReferenceTransform;
  EXPECT_EQ(next->transform().Parent(), hold);
  EXPECT_EQ(player->deflectCountText->text, std::to_string(next->RemainingDeflectCount()));

  GunDataVisual* newcomer = swords->SwordsList()[0].Get();
  EXPECT_EQ(newcomer->Level(), 1);
  EXPECT_EQ(newcomer->transform().Position(), putAway);
  EXPECT_GT(glm::distance(putAway, hold->Position()), 1.f);
  Step(1);
  EXPECT_EQ(player->ActiveGunDataVisual(), next);
}

TEST_F(MainPlayer, WithoutASwordDeflectionsCostNothingAndRaiseNothing) {
  MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  swords->LevelPrepared();  // every sword goes, the one in hand too
  Step(1);
  ASSERT_EQ(player->ActiveGunDataVisual(), nullptr);
  int events = 0;
  auto onDeflected = player->OnProjectilesDeflected().Subscribe([&](std::span<Projectile* const>, int) { ++events; });
  FireIntoCatchSphere(*player, 1);
  Step(1);
  // Neither the event nor the cost depends on the catch itself: the loop below finds the
  // projectile deflected all the same.
  EXPECT_EQ(events, 0);
  const auto projectiles = scene.FindAllOfType<Projectile>();
  ASSERT_FALSE(projectiles.empty());
  for (Projectile* p : projectiles) EXPECT_TRUE(p->IsDeflected());
}

// The gate picks the side from the player's position, and the player then reports a signed amount
// and uses the side up. A hidden side, or index -1 for no side, must do neither.
TEST_F(MainPlayer, PassesMathGatesByTheSideUnderIt) {
  struct Case {
    const char* name;
    bool hidden;
    bool subtraction;
    int index;
    std::vector<float> reported;
    int consumed;
  };
  const Case cases[] = {
      {"adding 5", false, false, 0, {5.f}, 1},
      {"subtracting 5", false, true, 1, {-5.f}, 1},
      {"hidden side", true, false, 0, {}, 0},
      {"no side there", false, false, -1, {}, 0},
  };
  MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [gate, collider] = Contact<FakeGate>(TagsAndLayers::MathGateLayerIndex());
    // The amount is 5 in all the cases; only the subtraction flag turns the reported number into
    // -5.
    gate->sub = {c.index, c.hidden, nullptr, 5.f, c.subtraction};
    std::vector<float> reported;
    auto sub = player->OnInteractWithGate.Subscribe([&](const MathGateTypeBase*, float n) { reported.push_back(n); });
    player->OnTriggerEnter(*collider);
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(gate->consumed, c.consumed);
    // The gate is asked exactly once per contact, also in the cases where its answer leads to
    // nothing.
    ASSERT_EQ(gate->askedAt.size(), 1u);
    EXPECT_EQ(gate->askedAt[0], player->transform().Position());
  }
}

// A sword gate only raises an event and leaves the player alive, while a block on the pre-ending
// layer kills on touch.
TEST_F(MainPlayer, ReportsSwordGatesAndDiesOnAPreEndingBlock) {
  MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  auto [gate, gateCollider] = Contact<FakeSwordGate>(TagsAndLayers::SwordGateLayerIndex());
  std::vector<ISwordGateContact*> touched;
  auto sub = player->OnInteractWithSwordGate.Subscribe([&](ISwordGateContact& g) { touched.push_back(&g); });
  player->OnTriggerEnter(*gateCollider);
  EXPECT_EQ(touched, std::vector<ISwordGateContact*>{gate});
  EXPECT_FALSE(player->IsDead());

  auto [block, blockCollider] = Contact<PlainBlock>(TagsAndLayers::PreEndingBreakableLayerIndex());
  // The block has no component the player could question, so the layer alone is enough for the
  // death.
  player->OnTriggerEnter(*blockCollider);
  EXPECT_TRUE(player->IsDead());
}

// Entering a band multiplies the forward speed and leaving it takes the factor away again. Both
// directions run on the same player, so a factor left behind by the first would show in the
// second.
TEST_F(MainPlayer, SpeedBandsScaleTheSpeedOnlyWhileInside) {
  MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  gameplay->StartGameplay();
  Step(1);
  const float base = configs->MainPlayerRunnerForwardSpeed;
  ASSERT_FLOAT_EQ(player->runnerFollower->FinalSpeed().FinalValue(), base);
  // Backward goes with the slow-down multiplier and Forward with the speed-up one.
  for (auto [direction, factor] : {std::pair{IPlayerObstacle::SlideDirection::Backward, configs->SpeedBandSlowDownMultiplier},
                                   std::pair{IPlayerObstacle::SlideDirection::Forward, configs->SpeedBandSpeedUpMultiplier}}) {
    auto [band, collider] = Contact<FakeObstacle>(TagsAndLayers::ObstacleLayerIndex());
    band->band = direction;
    player->OnTriggerEnter(*collider);
    // A frame runs before each reading, so the check does not depend on the speed being recomputed
    // at the moment of contact.
    Step(1);
    EXPECT_FLOAT_EQ(player->runnerFollower->FinalSpeed().FinalValue(), base * factor);
    EXPECT_TRUE(player->IsActive());  // a band never knocks back
    player->OnTriggerExit(*collider);
    Step(1);
    EXPECT_FLOAT_EQ(player->runnerFollower->FinalSpeed().FinalValue(), base);
  }
}

// A second hit does not extend or replace the first timer: both run to their own end, and each end
// sets the player running forward.
TEST_F(MainPlayer, EachObstacleHitStartsItsOwnKnockBack) {
  MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  gameplay->StartGameplay();
  Step(1);
  using Direction = RunnerFollowerBase::MoveDirection;
  auto [obstacle, collider] = Contact<FakeObstacle>(TagsAndLayers::ObstacleLayerIndex());
  player->OnTriggerEnter(*collider);
  EXPECT_FALSE(player->IsActive());
  EXPECT_EQ(player->runnerFollower->CurrentMoveDirection(), Direction::Backward);
  Step(30);  // half a second in, a second hit
  player->OnTriggerEnter(*collider);
  // Frame 61 since the first hit, but only 31 since the second, so just the first timer can be the
  // one that ended.
  Step(31);  // the first timer ends: running again
  EXPECT_TRUE(player->IsActive());
  EXPECT_EQ(player->runnerFollower->CurrentMoveDirection(), Direction::Forward);
  // Stopped by hand, because a player already running would pass the last checks even if the
  // second timer did nothing. By frame 92 that timer is 62 frames old and has ended as well.
  player->SetActiveState(false);
  Step(31);  // the second timer ends too, and also sets the player running
  EXPECT_TRUE(player->IsActive());
  EXPECT_EQ(player->runnerFollower->CurrentMoveDirection(), Direction::Forward);
}

}  // namespace
