/*
 * Exercises the creator of short floating notes: when a note is refused, how its item moves and
 * ends, and when that item may be used again. The size of the pool is the main evidence, since it
 * grows only when no finished item is free. Whether a note is shown or refused, its callback is
 * expected exactly once. The last test goes through ShowWorldNotice instead of calling the
 * creator.
 */
#include "game/ui/FadingNotificationCreator.h"

#include <gtest/gtest.h>

#include "content/scene/HudLooks.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/pickup/WorldNotice.h"
#include "tests/game/GameFixture.h"

namespace {

using game::CreationSpace;

class Notes : public game_testing::GameFixture {
 protected:
  Notes() {
    creator = content::BuildFadingNotificationCreator(scene, nullptr, nullptr);
    creator->Initialize();
  }
  // Shows a note at a fixed place one unit up. The counter is optional, so the callback checks it
  // for null before counting.
  bool World(const std::string& text, bool force, int* completed = nullptr) {
    return creator->ShowNotification(text, {0.f, 1.f, 5.f}, {0.f, 1.f, 0.f}, CreationSpace::World, force,
                                     [completed] { if (completed) ++*completed; });
  }
  game::FadingNotificationCreator* creator = nullptr;
};

TEST_F(Notes, AnUnforcedNoteTooSoonAfterAnotherOnlyCallsBackAndAForcedOneShows) {
  int completed = 0;
  EXPECT_TRUE(World("+1", false));
  EXPECT_FALSE(World("+2", false, &completed));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(World("+3", true));
  Step(7);  // past MinNotificationInterval
  EXPECT_TRUE(World("+4", false));
  // "+1", "+3" and "+4" each hold an item, as all three are still moving. The refused "+2" took
  // none.
  EXPECT_EQ(creator->Pool().size(), 3u);
}

TEST_F(Notes, AnItemRisesFadesCallsBackOnceAndIsReusedOnlyAfterItsMotion) {
  int completed = 0;
  ASSERT_TRUE(World("+15", true, &completed));
  ASSERT_EQ(creator->Pool().size(), 1u);
  game::FadingNotificationItemBase* item = creator->Pool()[0];
  Step(30);
  const float y = item->transform().Position().y;
  EXPECT_GT(y, 1.f);
  EXPECT_LT(y, 1.f + creator->hoverDistance);
  World("+16", true);  // the first is still moving: a second item
  EXPECT_EQ(creator->Pool().size(), 2u);
  // In all 80 frames have passed, about 1.33 s. The second item started at 0.5 s and is still
  // moving, so only the first is free for the next note.
  Step(50);  // the first one's 1.1 s are over
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(item->IsAlive());
  World("+17", true);
  EXPECT_EQ(creator->Pool().size(), 2u);
  EXPECT_TRUE(item->IsAlive());
  EXPECT_NEAR(item->transform().Position().y, 1.f, 1e-4f);
  // Two seconds let the reused item finish its second motion, which is when a leftover callback
  // would raise the count to 2.
  Step(120);
  EXPECT_EQ(completed, 1);  // the reused item does not call the old callback again
}

TEST_F(Notes, ASpaceWithoutATemplateFailsAndStillCallsBack) {
  int completed = 0;
  // The note is forced, so the refusal comes from the missing template and not from the minimum
  // interval.
  EXPECT_FALSE(creator->ShowNotification("+1", {0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, CreationSpace::UI, true,
                                         [&] { ++completed; }));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(creator->Pool().empty());
}

TEST_F(Notes, TheGamesWorldNoticesComeOutOfTheCreator) {
  game::ShowWorldNotice({"+15 <sprite=0>", {0.f, 1.f, 3.f}, {0.f, 1.f, 0.f}, true});
  ASSERT_EQ(creator->Pool().size(), 1u);
  EXPECT_EQ(creator->Pool()[0]->Space(), CreationSpace::World);
  // The creator pointer must not be used after this, since its object is destroyed.
  scene.Destroy(&creator->sceneObject());
  Step(1);
  game::ShowWorldNotice({"+15", {0.f, 1.f, 3.f}, {0.f, 1.f, 0.f}, true});  // no creator: nothing shown, no crash
}

}  // namespace
