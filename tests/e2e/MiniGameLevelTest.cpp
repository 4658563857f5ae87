// The harvest mini game of the fixture's level 1, played through the main scene's loop: the run-up slows the runner
// into the MiniGame stage and back, the crates he steers to fill, ride the belt into the station and
// level the mini game up, and the level still plays to its finish.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "game/core/config/GameplayStage.h"
#include "game/elements/HarvestMiniGame.h"
#include "game/elements/MiniGameItemBase.h"
#include "game/elements/MiniGameItemManager.h"
#include "tests/e2e/MainSceneLoop.h"

namespace {

using game::GameplayStage;
using game::GameState;
using MiniGameLevel = e2e_testing::MainSceneLoop;

TEST_F(MiniGameLevel, TheRunUpSlowsTheRunnerAndTheCratesHeSteersToLevelTheMiniGameUp) {
  UseFixtureLevels();
  Build();
  ASSERT_TRUE(StepUntil(GameState::Menu, 200));
  Step(2);  // the mini game starts itself before its first frame
  auto* miniGame = scene.FindFirstOfType<game::HarvestMiniGame>();
  ASSERT_NE(miniGame, nullptr);
  ASSERT_TRUE(miniGame->IsInitialized());
  EXPECT_EQ(miniGame->Level(), 1);
  EXPECT_EQ(miniGame->entryGate->levelText->GetText(), "Level - 1");
  game::MiniGameItemManager* items = miniGame->itemManager.Get();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->MiniGameItems.size(), 4u);

  std::vector<GameplayStage> stages;
  auto sub = gameplay->OnGameplayStageChanged.Subscribe([&](GameplayStage s) { stages.push_back(s); });
  int miniGameFrames = 0;
  float firstInside = -1.f, lastInside = -1.f;
  Tap();
  // Toward the next crate ahead while on the run-up, down the middle elsewhere.
  ASSERT_TRUE(PlayToFinish([&](float d) {
    if (gameplay->CurrentStage() == GameplayStage::MiniGame) {
      ++miniGameFrames;
      if (firstInside < 0.f) firstInside = d;
      lastInside = d;
    }
    if (!miniGame->IsDistanceWithinAffectedRange(d)) return 0.f;
    for (game::MiniGameItemBase* item : items->MiniGameItems)
      if (!item->IsCollected() && item->GetRunnerLevelObjectTransform()->RoadDistance() > d)
        return item->GetRunnerLevelObjectTransform()->RoadOffset();
    return 0.f;
  }));
  EXPECT_EQ(outcomes, std::vector<bool>{true});

  // The ending area after the blocks is a runner's road again.
  EXPECT_EQ(stages, (std::vector<GameplayStage>{GameplayStage::MiniGame, GameplayStage::Runner,
                                                GameplayStage::PreEnding, GameplayStage::Runner}));
  ASSERT_GT(miniGameFrames, 0);
  const float seconds = static_cast<float>(miniGameFrames) / 60.f;
  EXPECT_NEAR(lastInside - firstInside, miniGame->AffectedEndDistance() - miniGame->AffectedStartDistance(), 0.5f);
  EXPECT_LT((lastInside - firstInside) / seconds, 3.f);  // walking, not running (8 m/s)

  for (game::MiniGameItemBase* item : items->MiniGameItems) {
    EXPECT_TRUE(item->IsCollected());
    EXPECT_GT(item->Value(), 30.f);
  }
  EXPECT_GE(miniGame->Level(), 3);
  EXPECT_FALSE(miniGame->entryGate);  // faded away once passed
  EXPECT_TRUE(log.Contains("mini game entry passed at level", engine::LogLevel::Info));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
