// A level of obstacles and speed bands read from its file text and played headless by the real main
// player down the middle of the road: the barrier knocks it back once per contact until its hits are
// used up and it is gone, each band scales the speed from entry to exit, and the level plays to its
// end. A level prepared again (a retry, or the next level) starts at a speed factor of 1 even when
// the last one ended on a band. The file's checks name bad settings by pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/load/LevelFile.h"
#include "content/scene/LevelBuilder.h"
#include "game/elements/HealthSystem.h"
#include "game/elements/ObstacleBase.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "game/elements/ObstacleManager.h"
#include "game/elements/ObstacleSpeedBand.h"
#include "game/elements/ObstacleStatic.h"
#include "game/player/MainPlayerController.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace {

constexpr const char* kObstaclesLevel = R"({
  "format": 1, "ID": 503, "name": "Obstacle strip",
  "roads": [
    { "kind": "spline", "name": "strip", "type": "linear",
      "points": [ { "position": [0, 0, 0], "width": 6 }, { "position": [0, 0, 110], "width": 6 } ] },
    { "kind": "ending", "finish": [0, 0, 10], "width": 6 }
  ],
  "managers": [
    { "kind": "obstacles", "elements": [
      { "kind": "obstacle", "piece": "strip", "distance": 20, "settings": { "look": "barrier" } },
      { "kind": "speedBand", "piece": "strip", "distance": 50, "settings": { "length": 10, "width": 4 } },
      { "kind": "speedBand", "piece": "strip", "distance": 80, "settings": { "direction": "backward", "length": 8 } }
    ] }
  ]
})";

class ObstaclesLevel : public player_testing::PlayerFixture {
 protected:
  ObstaclesLevel() {
    const auto parsed = content::ParseLevel(nlohmann::json::parse(kObstaclesLevel), "obstacles.json");
    EXPECT_TRUE(parsed.level) << (parsed.problems.empty() ? "" : parsed.problems[0].ToString());
    if (parsed.level) levels->testLevel = {503, content::MakeLevelTemplate(*parsed.level)};
  }

  game::ObstacleManager* Obstacles() { return level ? level->GetManager<game::ObstacleManager>() : nullptr; }
};

TEST_F(ObstaclesLevel, TheBarrierKnocksBackOncePerContactBandsScaleTheSpeedAndTheLevelEnds) {
  game::MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  game::ObstacleManager* obstacles = Obstacles();
  ASSERT_NE(obstacles, nullptr);
  ASSERT_EQ(obstacles->Obstacles.size(), 3u);
  auto* barrier = dynamic_cast<game::ObstacleStatic*>(obstacles->Obstacles[0]);
  auto* fast = dynamic_cast<game::ObstacleSpeedBand*>(obstacles->Obstacles[1]);
  auto* slow = dynamic_cast<game::ObstacleSpeedBand*>(obstacles->Obstacles[2]);
  ASSERT_TRUE(barrier && fast && slow);
  // Bands face along the road: a forward band's arrows point the way the runner goes.
  EXPECT_NEAR(glm::dot(fast->transform().Forward(), engine::vec3(0.f, 0.f, 1.f)), 1.f, 1e-4f);
  EXPECT_NEAR(fast->transform().Position().z, 50.f, 1e-3f);

  bool finished = false;
  auto onFinished = player->OnLevelFinished.Subscribe([&] { finished = true; });
  gameplay->StartGameplay();
  const float base = configs->MainPlayerRunnerForwardSpeed;
  int knockBacks = 0;
  bool wasActive = true;
  std::vector<float> factors;  // each change of the speed band factor
  float factor = 1.f;
  for (int f = 0; f < 60 * 60 && !finished; ++f) {
    Step(1);
    if (!finished && wasActive && !player->IsActive()) ++knockBacks;  // the finish stops the runner too
    wasActive = player->IsActive();
    if (player->SpeedBandFactor() != factor) factors.push_back(factor = player->SpeedBandFactor());
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(knockBacks, configs->ObstacleHitCount);
  EXPECT_FALSE(barrier->sceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(barrier->healthSystem->CurrentHealth(), 0.f);
  EXPECT_EQ(factors, (std::vector<float>{configs->SpeedBandSpeedUpMultiplier, 1.f, configs->SpeedBandSlowDownMultiplier, 1.f}));
  EXPECT_FLOAT_EQ(player->runnerFollower->FinalSpeed().FinalValue(), base);
}

TEST_F(ObstaclesLevel, ALevelPreparedAgainAfterEndingOnABandRunsAtFactorOne) {
  game::MainPlayerController* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  // A refresh lays every obstacle on the road again from its placement: the boost moves up to 40 m.
  ASSERT_NE(Obstacles(), nullptr);
  game::ObstacleBase* boost = Obstacles()->Obstacles[1];
  boost->GetRunnerLevelObjectTransform()->roadDistance = 40.f;
  level->RefreshLevel();
  EXPECT_NEAR(boost->transform().Position().z, 40.f, 1e-3f);
  gameplay->StartGameplay();
  for (int f = 0; f < 60 * 30 && player->SpeedBandFactor() == 1.f; ++f) Step(1);
  ASSERT_FLOAT_EQ(player->SpeedBandFactor(), configs->SpeedBandSpeedUpMultiplier);
  gameplay->UnloadGameplay();
  Step(1);
  player = MakePlayer();
  ASSERT_NE(player, nullptr);
  gameplay->StartGameplay();
  Step(2);
  EXPECT_FLOAT_EQ(player->SpeedBandFactor(), 1.f);
  EXPECT_FLOAT_EQ(player->runnerFollower->FinalSpeed().FinalValue(), configs->MainPlayerRunnerForwardSpeed);
}

TEST_F(ObstaclesLevel, BadSettingsAreNamedWithTheirPointer) {
  nlohmann::json level = nlohmann::json::parse(kObstaclesLevel);
  auto& elements = level["managers"][0]["elements"];
  elements[0]["settings"]["look"] = "wall";
  elements[1]["settings"]["length"] = 0.2;
  elements[2]["settings"]["direction"] = "sideways";
  elements.push_back({{"kind", "movingObstacle"}, {"levelDistance", 30}, {"settings", {{"moveSpeed", -1}}}});
  const auto parsed = content::ParseLevel(level, "obstacles.json");
  EXPECT_FALSE(parsed.level);
  std::vector<std::string> pointers;
  for (const auto& problem : parsed.problems) pointers.push_back(problem.pointer);
  EXPECT_EQ(pointers, (std::vector<std::string>{"/managers/0/elements/0/settings/look", "/managers/0/elements/1/settings/length",
                                                "/managers/0/elements/2/settings/direction",
                                                "/managers/0/elements/3/settings/moveSpeed"}));
}

}  // namespace
