/*
 * Checks how the manager keeps the runner's swords: a list of limited size, one of them in the
 * hand and the others queued behind the player. Adding fills the list and then replaces weaker
 * swords in place, while taking the next sword moves the active index on and wraps round. Queue
 * slots are counted from the sword after the active one, so each take shifts the targets. The
 * tests also cover emptying the set and losing a sword together with the player.
 */
#include "game/elements/swords/SwordManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/player/guns/GunDataVisual.h"
#include "tests/game/GameFixture.h"

namespace {

class SwordManagerTest : public game_testing::TunedGameFixture {
 protected:
  SwordManagerTest() {
    manager = scene.CreateObject("swords")->AddComponent<game::SwordManager>();
    // With these values queue slot n lies at (0.5, 1, -2 - n) from the player, which gives the
    // positions expected below.
    manager->distanceBetweensSwords = 1.f;
    manager->startZOffset = 2.f;
    manager->startXOffset = 0.5f;
    manager->heightOffset = 1.f;
    manager->inactiveSwordLocalScale = 0.8f;
    manager->Initialize();
    player = scene.CreateObject("player");
    hold = scene.CreateObject("hold", player);
    hold->transform().SetLocalPosition(engine::vec3(0.3f, 1.2f, 0.4f));
    manager->SetPlayerReferenceParams(player->transform(), hold->transform());
  }
  // The deflect count is 2 + level, so a replacement can be told from the sword it replaced by its
  // count too.
  static game::GunData Gun(int level) {
    engine::Template<game::GunDataVisual> look{"sword", [](engine::Scene& s, engine::SceneObject* parent) {
                                                return s.CreateObject("sword", parent)->AddComponent<game::GunDataVisual>();
                                              }};
    return game::GunData(game::GunType::Main, level, look, 0.f, 0.f, 0.f, 2 + level);
  }
  std::vector<int> Levels() {
    std::vector<int> out;
    for (auto& s : manager->SwordsList()) out.push_back(s->Level());
    return out;
  }
  game::SwordManager* manager = nullptr;
  engine::SceneObject* player = nullptr;
  engine::SceneObject* hold = nullptr;
};

TEST_F(SwordManagerTest, AFullListReplacesTheLaterOfTheLowestSwordsBelowTheNewLevel) {
  // Five swords fill the list, so the next add has to replace one.
  for (int level : {2, 1, 3, 1, 4}) EXPECT_TRUE(manager->TryAdd(Gun(level)));
  std::vector<int> replaced;
  auto sub = manager->OnGunDataVisualReplaced.Subscribe([&](game::GunDataVisual& old) { replaced.push_back(old.Level()); });
  // The lowest level below 3 is 1, found at indices 1 and 3, and the later one goes. The reference
  // is taken now to see the old sword destroyed after the next step.
  engine::Ref<game::GunDataVisual> old = manager->SwordsList()[3];
  const engine::vec3 oldPosition = old->transform().Position();
  EXPECT_TRUE(manager->TryAdd(Gun(3)));
  EXPECT_EQ(Levels(), (std::vector<int>{2, 1, 3, 3, 4}));
  EXPECT_EQ(replaced, (std::vector<int>{1}));
  EXPECT_EQ(manager->SwordsList()[3]->transform().Position(), oldPosition);
  EXPECT_EQ(manager->SwordsList()[3]->MaxDeflectCount(), 5);
  Step();
  EXPECT_FALSE(old);

  EXPECT_TRUE(manager->TryAdd(Gun(3)));  // the remaining level 1
  EXPECT_EQ(Levels(), (std::vector<int>{2, 3, 3, 3, 4}));
  // Nothing below level 2: refused, nothing changes.
  EXPECT_FALSE(manager->TryAdd(Gun(2)));
  EXPECT_EQ(Levels(), (std::vector<int>{2, 3, 3, 3, 4}));
  EXPECT_EQ(replaced.size(), 2u);
}

TEST_F(SwordManagerTest, TheQueueStartsAfterTheSwordInTheHandAndWraps) {
  for (int level : {0, 1, 2}) manager->TryAdd(Gun(level));
  // Adding swords never puts one into the hand; that takes the first call for the next sword.
  EXPECT_EQ(manager->ActiveSword(), nullptr);
  EXPECT_EQ(manager->TryGetNextSwordOnQueue()->Level(), 0);
  game::GunDataVisual* second = manager->TryGetNextSwordOnQueue();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Level(), 1);
  EXPECT_TRUE(second->ActivelyUsing());
  EXPECT_FALSE(manager->SwordsList()[0]->ActivelyUsing());
  EXPECT_EQ(manager->ActiveSwordIndex(), 1);

  // Sword 1 is in the hand, so the queue is 2, then 0: list index and slot number differ.
  const engine::vec3 slot0(0.5f, 1.f, -2.f);
  const engine::vec3 slot1(0.5f, 1.f, -3.f);
  EXPECT_EQ(manager->SwordsList()[2]->TargetWorldPosition(), slot0);
  EXPECT_EQ(manager->SwordsList()[0]->TargetWorldPosition(), slot1);
  EXPECT_EQ(second->TargetWorldPosition(), hold->transform().Position());

  // The queue follows the player every frame.
  player->transform().SetPosition(engine::vec3(0.f, 0.f, 10.f));
  Step();
  EXPECT_EQ(manager->SwordsList()[2]->TargetWorldPosition(), slot0 + engine::vec3(0.f, 0.f, 10.f));

  // Wrapping: after the last comes the first again.
  manager->TryGetNextSwordOnQueue();
  EXPECT_EQ(manager->TryGetNextSwordOnQueue()->Level(), 0);
}

TEST_F(SwordManagerTest, TheHeldSwordGoesBehindTheLastSlotWhenPutAway) {
  for (int level : {0, 1, 2}) manager->TryAdd(Gun(level));
  game::GunDataVisual* held = manager->TryGetNextSwordOnQueue();
  // Stands in for the hand taking hold of the sword, so that putting it away has a parent to undo.
  held->transform().SetParent(&hold->transform(), false);
  // Taking sword 1 puts sword 0 away at z = -(2 + 3) = -5, one step behind the last of three
  // slots. Its own slot is now the second, at z = -3, so it joins the queue from behind.
  manager->TryGetNextSwordOnQueue();
  EXPECT_EQ(held->sceneObject().Parent(), &manager->sceneObject());
  EXPECT_EQ(held->transform().LocalScale(), engine::vec3(0.8f));
  // Put away at slot count - 1 plus one more step; its target is then its own queue slot.
  EXPECT_EQ(held->transform().Position(), engine::vec3(0.5f, 1.f, -5.f));
  EXPECT_EQ(held->RemainingDeflectCount(), held->MaxDeflectCount());
}

TEST_F(SwordManagerTest, LevelPreparedEmptiesTheSet) {
  for (int level : {0, 1}) manager->TryAdd(Gun(level));
  // This sword is the one taken into the hand below, so the check covers a held sword as well.
  engine::Ref<game::GunDataVisual> first = manager->SwordsList()[0];
  manager->TryGetNextSwordOnQueue();
  manager->LevelPrepared();
  EXPECT_TRUE(manager->SwordsList().empty());
  EXPECT_EQ(manager->ActiveSwordIndex(), -1);
  EXPECT_EQ(manager->TryGetNextSwordOnQueue(), nullptr);
  Step();
  EXPECT_FALSE(first);
}

// A sword that went with the player's hand (the player destroyed first) leaves the list.
TEST_F(SwordManagerTest, ASwordDestroyedWithThePlayerLeavesTheList) {
  for (int level : {0, 1, 2}) manager->TryAdd(Gun(level));
  game::GunDataVisual* held = manager->TryGetNextSwordOnQueue();
  // As a child of the hold, the sword is destroyed along with the player and not by the manager.
  held->transform().SetParent(&hold->transform(), false);
  scene.Destroy(player);
  Step(2);
  EXPECT_EQ(Levels(), (std::vector<int>{1, 2}));
  // The active index must not stay at 0 after the removal, or the next sword would be level 2 and
  // level 1 would be skipped.
  EXPECT_EQ(manager->TryGetNextSwordOnQueue()->Level(), 1);
}

}  // namespace
