/*
 * Breaks blocks on the pre-ending road and follows what comes out of them. Damage arrives by a
 * launched projectile or by a direct TakeDamage call, lowers the health, text and height of a
 * block, and at zero raises the killed event and frees the pile kept inside. Touching the freed
 * pile then pays the main wallet and shows a notice. The fixture collects those notices, while the
 * level itself comes from the shared pre-ending fixture, so a test has to call Build before it
 * asks for a block.
 */
#include "game/feedback/CameraController.h"
#include "game/ending/PreEndingRoadBreakable.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/scene/GameCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/economy/PlayerWallet.h"
#include "game/economy/pickup/WorldNotice.h"
#include "game/ending/PreEndingRoadCollectable.h"
#include "game/player/PlayerControllerBase.h"
#include "tests/game/SoundRecorder.h"
#include "tests/game/ending/PreEndingTestSupport.h"
#include "tests/game/player/WeaponTestSupport.h"

using namespace pre_ending_testing;
using engine::vec3;

namespace {

// A player body that only knows whether it is dead.
class BarePlayer final : public game::PlayerControllerBase {
 protected:
  void OnInitialize() override {}
  void ActiveStateChanged(bool) override {}
  void OnUpdate() override {}
  void PostDeath() override {}
};

// Adds a game manager, which supplies the main wallet, and a recorder for world notices to the
// shared level fixture.
class PreEndingRoadBreakableTest : public PreEndingFixture {
 protected:
  PreEndingRoadBreakableTest() {
    game = scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
    // The callback captures this fixture, so the destructor must clear it. Otherwise the globally
    // installed function would keep a dangling pointer into the next test.
    game::SetWorldNoticeShower([this](const game::WorldNotice& n) { notices.push_back(n); });
  }
  ~PreEndingRoadBreakableTest() override { game::SetWorldNoticeShower(nullptr); }

  // A deflected shot up the middle column at body height, a few metres before row 0.
  static void Shoot(float damage) {
    weapon_testing::LaunchProjectile(vec3(0.f, 0.7f, kRow0 - 5.f), vec3(0.f, 0.f, 1.f), 60.f, 30.f, true, damage);
  }
  // Gives the body the main player layer and a collider, which is what the pile is handed on
  // contact. A dead player is the same object with Die called on it first, so only that state
  // differs between the two cases.
  engine::Collider& Player(bool dead) {
    auto* o = scene.CreateObject("player");
    o->SetLayer(game::TagsAndLayers::MainPlayerLayerIndex());
    auto* body = o->AddComponent<BarePlayer>();
    if (dead) body->Die();
    return *o->AddComponent<engine::SphereCollider>();
  }

  game::GameManager* game = nullptr;
  std::vector<game::WorldNotice> notices;
};

TEST_F(PreEndingRoadBreakableTest, DeflectedShotsSinkTheBlockByItsHealthThenBreakItOnceReleasingItsPile) {
  game_testing::SoundRecorder sounds(scene);
  game::CameraController* camera = content::BuildGameCamera(scene);
  camera->Initialize();
  Build();
  game::PreEndingRoadBreakable* block = Block(0, 1);
  // Breaking the block destroys it, which leaves the raw pointer unusable. The reference turns
  // false at that point and is what the later loop and check rely on.
  engine::Ref<game::PreEndingRoadBreakable> ref(block);
  game::PreEndingRoadCollectable* pile = block->finishRoadCollectable;
  ASSERT_NE(pile, nullptr);
  EXPECT_FALSE(pile->IsActive());
  EXPECT_EQ(pile->transform().LocalScale(), vec3(0.f));
  int killed = 0;
  auto sub = block->OnPreEndingRoadBreakableKilled.Subscribe([&](game::PreEndingRoadBreakable&) { ++killed; });

  // Row 0 starts with 10 health, so a hit of 4 leaves 6, which is the 60 % used below.
  Shoot(4.4f);  // arrives rounded: 4
  Step(20);
  EXPECT_EQ(block->CurrentHealth(), 6);
  EXPECT_EQ(block->healthText->text, "6");
  // Sunk to 60 %: the body 40 % of its 1.4 m below its start, the turret at 60 % of its height.
  EXPECT_NEAR(block->breakableRenderer->transform().LocalPosition().y, -0.56f, 1e-4f);
  EXPECT_NEAR(block->turret->transform().LocalPosition().y, 0.84f, 1e-4f);
  EXPECT_EQ(killed, 0);
  EXPECT_EQ(sounds.Playing(game::SoundID::ProjectileHit), 1);
  EXPECT_EQ(sounds.Playing(game::SoundID::Break), 0);
  EXPECT_EQ(camera->GetCameraShaker()->InfluenceInLocalPosition, engine::vec3(0.f));  // nothing shook it yet

  // Saved now because the block no longer exists when the pile's position is compared with it.
  const vec3 blockAt = block->transform().Position();
  Shoot(7.f);
  // Steps one frame at a time and stops as soon as the block is gone, so the camera bump and the
  // pile are examined right after the break.
  for (int f = 0; f < 20 && ref; ++f) Step(1);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(sounds.Playing(game::SoundID::Break), 1);
  EXPECT_NE(camera->GetCameraShaker()->InfluenceInLocalPosition, engine::vec3(0.f));  // the break bumps the camera
  EXPECT_TRUE(pile->IsActive());
  // The pile has moved from the block to the road, so it outlives the block that held it.
  EXPECT_EQ(&pile->transform().Parent()->sceneObject(), &road->sceneObject());
  EXPECT_NEAR(glm::distance(pile->transform().Position(), blockAt), 0.f, 1e-4f);
  Step(40);
  EXPECT_NEAR(pile->transform().LocalScale().x, 1.f, 1e-4f);
  // Only the broken cell reads null; its neighbour in the same row is untouched.
  EXPECT_EQ(manager->Breakable(0, 1), nullptr);
  EXPECT_NE(manager->Breakable(0, 0), nullptr);
}

TEST_F(PreEndingRoadBreakableTest, ABrokenBlockTakesNoFurtherDamage) {
  Build();
  game::PreEndingRoadBreakable* block = Block(0, 0);
  int killed = 0;
  auto sub = block->OnPreEndingRoadBreakableKilled.Subscribe([&](game::PreEndingRoadBreakable&) { ++killed; });
  // Takes all 10 health of a row 0 block. The next hit must neither push the health below 0 nor
  // raise the event again.
  block->TakeDamage(10);
  block->TakeDamage(3);  // the same frame, before it is gone
  EXPECT_EQ(block->CurrentHealth(), 0);
  EXPECT_EQ(block->healthText->text, "0");
  EXPECT_EQ(killed, 1);
}

TEST_F(PreEndingRoadBreakableTest, ThePilePaysTheMainWalletOnceWhenTheLivingPlayerRunsOverIt) {
  Step();
  game::PlayerWallet& wallet = *game->MainWallet();
  wallet.SetExactCurrency(100.f);
  Build();
  game::PreEndingRoadCollectable* pile = Block(0, 2)->finishRoadCollectable;
  engine::Ref<game::PreEndingRoadCollectable> ref(pile);
  // The block is whole and its pile inactive, so even a living player's contact must pay nothing.
  pile->OnTriggerEnter(Player(false));  // still inside its block
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 100.f);

  Block(0, 2)->TakeDamage(50);
  Step(40);
  pile->OnTriggerEnter(Player(true));  // a dead player collects nothing
  auto* other = scene.CreateObject("enemy");
  other->SetLayer(game::TagsAndLayers::EnemyLayerIndex());
  pile->OnTriggerEnter(*other->AddComponent<engine::SphereCollider>());
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 100.f);
  EXPECT_TRUE(notices.empty());

  std::vector<game::PlayerWallet::TransactionData> paid;
  // Subscribed after the balance was set to 100, so the list holds just the transactions made by
  // the pile.
  auto paidSub = wallet.OnCurrencyChanged.Subscribe(
      [&](game::PlayerWallet&, const game::PlayerWallet::TransactionData& t) { paid.push_back(t); });
  engine::Collider& player = Player(false);
  pile->OnTriggerEnter(player);
  // Row 0 pays 30, so the balance goes from 100 to 130. A second payment would show as 160 and as
  // a second transaction.
  pile->OnTriggerEnter(player);  // a second contact before the pile is gone
  EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), 130.f);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].SourceID, "breakable_reward");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].text, wallet.CreateTextWithIcon(30.f, true, game::PlayerWallet::IconPlacement::After));
  EXPECT_NE(notices[0].text.find("<sprite=0>"), std::string::npos);
  // The collected pile still exists until the next step, so its transform can still be read here.
  EXPECT_EQ(notices[0].position, pile->transform().TransformPoint(pile->fadingNotificationSpawnPoint));
  Step();
  EXPECT_FALSE(ref);
}

}  // namespace
