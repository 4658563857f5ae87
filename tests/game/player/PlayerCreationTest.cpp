// The player as the gameplay controller makes it: the call order, its effects on the
// sword manager and the looks, a second level, and the end of the road.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "game/player/PlayerAnimatorController.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace game;

namespace {

class PlayerCreation : public player_testing::PlayerFixture {};

TEST_F(PlayerCreation, MakesThePlayerInTheGameOrder) {
  // Level 1 comes from the stored progress: 1 * 100 at one evolve step per 100.
  MainPlayerController* player = MakePlayer(1);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(convertor->IsInitialized());
  EXPECT_TRUE(guns->IsInitialized());
  EXPECT_TRUE(swords->IsInitialized());
  EXPECT_TRUE(player->IsInitialized());
  // Made but not running: the player only becomes active with StartGameplay, further down.
  EXPECT_FALSE(player->IsActive());
  EXPECT_EQ(player->transform().Parent(), &gameplay->transform());

  // The hand look by the tuning, the other one hidden.
  MainPlayerControllerVisualBase* look = player->ActiveVisual();
  // A fatal check, because `look` is dereferenced in the rest of the test.
  ASSERT_EQ(look, player->handVisual);
  EXPECT_TRUE(look->IsActive());
  EXPECT_FALSE(player->humanoidVisual->IsActive());

  // PostInitialize came before Prepare: the swords know the hand, and one sits in it.
  EXPECT_EQ(swords->SwordCount(), SwordManager::MAX_SWORD_COUNT);
  GunDataVisual* sword = player->ActiveGunDataVisual();
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword, swords->ActiveSword());
  EXPECT_EQ(sword->Level(), 1);
  EXPECT_EQ(sword->skill, Skills::DoubleShoot);
  EXPECT_EQ(sword->transform().Parent(), look->swordHoldReferenceTransform);
  EXPECT_EQ(player->deflectCountText->text, std::to_string(configs->MainGunDeflectCountPerLevel[1]));
  EXPECT_FLOAT_EQ(look->swordHoldReferenceTransform->LocalScale().x, configs->ActiveSwordLocalScale);
  EXPECT_EQ(player->damageValueText->text,
            std::to_string(static_cast<int>(guns->GetGunData(GunType::Main, 1).powerDamage)));

  // Teleported to the start distance, the sword held idle, the runner stage's speeds.
  EXPECT_FLOAT_EQ(player->runnerFollower->ActiveRoadDistance(), configs->MainPlayerStartDistance);
  // Exact equality holds because both sides come from the same Euler conversion of the same
  // angles.
  EXPECT_EQ(look->swordHoldReferenceTransform->LocalRotation(), engine::Euler(look->swordIdleEuler));
  EXPECT_FLOAT_EQ(player->runnerFollower->FinalSpeed().BaseValue(), configs->MainPlayerRunnerForwardSpeed);
  EXPECT_FLOAT_EQ(player->runnerFollower->moveTweenSpeed, configs->MainPlayerRunnerMoveTweenSpeed);

  // Half a second of frames before the start must not move the player along the road.
  Step(30);
  EXPECT_FLOAT_EQ(player->runnerFollower->ActiveRoadDistance(), configs->MainPlayerStartDistance);
  gameplay->StartGameplay();
  EXPECT_TRUE(player->IsActive());
  EXPECT_EQ(look->swordHoldReferenceTransform->LocalRotation(), engine::Euler(look->swordHoldEuler));
  // 60 frames are one second, so the distance grows by the forward speed itself; half a metre is
  // allowed for the first and last frame.
  Step(60);
  EXPECT_NEAR(player->runnerFollower->ActiveRoadDistance(),
              configs->MainPlayerStartDistance + configs->MainPlayerRunnerForwardSpeed, 0.5f);
}

TEST_F(PlayerCreation, TheHumanoidLookWhenTheTuningSaysSo) {
  // Has to be set before MakePlayer, because the look is chosen while the player is being made.
  configs->MainPlayerIsHand = false;
  MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->ActiveVisual(), player->humanoidVisual);
  EXPECT_TRUE(player->humanoidVisual->IsActive());
  EXPECT_FALSE(player->handVisual->IsActive());
  ASSERT_NE(player->ActiveGunDataVisual(), nullptr);
  EXPECT_EQ(player->ActiveGunDataVisual()->transform().Parent(), player->humanoidVisual->swordHoldReferenceTransform);
  // The animator controller must drive the look in use, not the hidden one.
  EXPECT_EQ(player->playerAnimatorController->animator, player->humanoidVisual->animator);
}

// A second preparation must leave one player and one set of swords behind, with nothing carried
// over from the first.
TEST_F(PlayerCreation, PreparingAgainReplacesThePlayerAndItsSwords) {
  // Held through a Ref, which turns empty once its object is destroyed, so the old player can be
  // asked about safely after the second preparation.
  engine::Ref<MainPlayerController> first = MakePlayer();
  ASSERT_TRUE(first);
  Step(2);
  MainPlayerController* second = MakePlayer(2);
  ASSERT_NE(second, nullptr);
  // A frame passes before the counts, giving the removal of the old objects time to take effect.
  Step(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(gameplay->GetMainPlayerController(), second);
  EXPECT_EQ(swords->SwordCount(), SwordManager::MAX_SWORD_COUNT);
  // Level 2 throughout shows that no sword of the first preparation, at level 0, is still in the
  // list.
  for (const auto& sword : swords->SwordsList()) EXPECT_EQ(sword->Level(), 2);
  EXPECT_EQ(scene.FindAllOfType<MainPlayerController>().size(), 1u);
}

// Reaching the end finishes the level as a success, raises each of the two events once and stops
// the player.
TEST_F(PlayerCreation, TheEndOfTheRoadFinishesTheLevelOnce) {
  MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  // Five metres before the end of the 200 m road. This comes after MakePlayer, since the
  // preparation itself puts the player at the start distance.
  player->runnerFollower->TeleportToPosition(195.f, 0.f);
  std::vector<bool> finishes;
  int levelFinished = 0;
  auto onFinish = gameplay->OnGameplayFinished.Subscribe([&](bool success) { finishes.push_back(success); });
  auto onLevel = player->OnLevelFinished.Subscribe([&] { ++levelFinished; });
  gameplay->StartGameplay();
  // Two seconds run on past the end of the road, so an event repeated on later frames would show
  // in the counts.
  Step(120);
  EXPECT_EQ(finishes, std::vector<bool>{true});
  EXPECT_EQ(levelFinished, 1);
  EXPECT_FALSE(player->IsActive());
}

}  // namespace
