/*
 * Checks that the layout overlay marks where each sword is heading with a numbered circle, and
 * only while the debug console is open. The fixture puts the gizmos on the same object as the
 * manager, adds three swords and takes one into the hand. The test then steps the scene and
 * compares the collected debug lines with the manager's targets. The console and the debug lines
 * are global state, so both are reset before and after the test.
 */
#include "game/elements/SwordLayoutGizmos.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/debug/Console.h"
#include "engine/render/DebugDraw.h"
#include "game/elements/swords/SwordManager.h"
#include "game/player/guns/GunDataVisual.h"
#include "tests/game/GameFixture.h"

namespace {

class SwordLayoutGizmosTest : public game_testing::TunedGameFixture {
 protected:
  SwordLayoutGizmosTest() {
    console().Hide();
    engine::DebugDraw::Clear();
    engine::SceneObject* object = scene.CreateObject("swords");
    manager = object->AddComponent<game::SwordManager>();
    gizmos = object->AddComponent<game::SwordLayoutGizmos>();
    manager->Initialize();
    player = scene.CreateObject("player");
    hold = scene.CreateObject("hold", player);
    hold->transform().SetLocalPosition(engine::vec3(0.3f, 1.2f, 0.4f));
    // The hold gives the sword in the hand its target, which the last circle check relies on.
    manager->SetPlayerReferenceParams(player->transform(), hold->transform());
    engine::Template<game::GunDataVisual> look{"sword", [](engine::Scene& s, engine::SceneObject* parent) {
                                                return s.CreateObject("sword", parent)->AddComponent<game::GunDataVisual>();
                                              }};
    for (int level : {0, 1, 2}) manager->TryAdd(game::GunData(game::GunType::Main, level, look, 0.f, 0.f, 0.f, 3));
    manager->TryGetNextSwordOnQueue();  // the first sword into the hand
  }
  ~SwordLayoutGizmosTest() override {
    console().Hide();
    engine::DebugDraw::Clear();
  }
  static engine::debug::Console& console() { return engine::debug::Console::Get(); }

  game::SwordManager* manager = nullptr;
  game::SwordLayoutGizmos* gizmos = nullptr;
  engine::SceneObject* player = nullptr;
  engine::SceneObject* hold = nullptr;
};

TEST_F(SwordLayoutGizmosTest, CirclesEverySwordTargetOnlyWhileTheConsoleIsOpen) {
  Step(2);
  EXPECT_FALSE(gizmos->Enabled());
  EXPECT_EQ(engine::DebugDraw::Count(), 0u);

  console().Show();
  EXPECT_TRUE(gizmos->Enabled());
  Step(1);
  const std::vector<engine::DebugLine> lines = engine::DebugDraw::Collect();
  // Three circles and the numbers 0, 1 and 2 (4, 1 and 5 strokes).
  ASSERT_EQ(lines.size(), 3u * 24u + 10u);
  const int held = manager->ActiveSwordIndex();
  ASSERT_GE(held, 0);
  for (int i = 0; i < manager->SwordCount(); ++i) {
    const engine::vec3 target = manager->TargetPositionOf(i);
    // Index 34 * i lands in circle i whether the strokes follow their own circle (circles start at
    // 0, 28 and 53) or come after all three (0, 24 and 48). Each segment starts on the rim, so it
    // does not matter which one is read.
    const engine::DebugLine& first = lines[static_cast<std::size_t>(i) * 34u];
    EXPECT_NEAR(glm::length(first.from - target), gizmos->circleRadius, 1e-4f) << i;
    EXPECT_EQ(first.color.b < 0.5f, i == held) << i;  // the hand's circle is gold, the queue's white
  }
  EXPECT_NEAR(glm::length(lines[static_cast<std::size_t>(held) * 34u].from - hold->transform().Position()),
              gizmos->circleRadius, 1e-4f);

  console().Hide();
  EXPECT_FALSE(gizmos->Enabled());
  Step(1);
  EXPECT_EQ(engine::DebugDraw::Count(), 0u);
}

}  // namespace
