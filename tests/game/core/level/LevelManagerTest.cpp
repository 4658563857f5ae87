/*
 * Checks which level a running index picks, how levels are created, replaced and unloaded, and how
 * the deepest depth reached is recorded. The manager gets small counting templates as its level
 * list, so the number of builds can be compared with the number of successful CreateLevel calls.
 * Preferences and game configs are reached through static accessors, so the fixture sets up both
 * before a test body runs and undoes them afterwards. A stored level index has to be written
 * before Initialize, since the readable indices are checked against it straight after.
 */
#include "game/core/level/LevelManager.h"

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/HighScoreTracker.h"
#include "tests/support/SceneFixture.h"

using namespace game;

namespace {

class LevelManagerTest : public testing_support::SceneFixture {
 protected:
  LevelManagerTest() {
    prefs.Open(temp.path() / "prefs.sqlite3");
    GameConfigs::InstallCopy(GameConfigs{});
  }
  // Runs before the base fixture's own destructor, so the preferences are closed before the base
  // lets go of the temporary directory that holds their file.
  ~LevelManagerTest() override {
    GameConfigs::ClearInstance();
    prefs.Close();
  }
  engine::Prefs& prefs = engine::Prefs::Main();
};

// The lambda keeps the raw pointer, so the counter must outlive each template made from it. The
// new level goes under the parent it is handed, which lets a test check where the manager attaches
// it.
engine::Template<RunnerLevel> LevelTemplate(int* built) {
  return {"level", [built](engine::Scene& s, engine::SceneObject* parent) {
            ++*built;
            auto* root = s.CreateObject("Level", parent);
            auto* level = root->AddComponent<RunnerLevel>();
            level->roadManager = s.CreateObject("Roads", root)->AddComponent<RoadManager>();
            return level;
          }};
}

}  // namespace

TEST(LevelSelection, RepeatsFromTheSkipPoint) {
  const struct {
    // Past the end the rows follow skip + (index - count) % (count - skip): index 17 of 10 with
    // skip 2 gives 2 + 7 % 8 = 9, and 18 wraps to 2 + 8 % 8 = 2. A skip of 5 with 3 levels acts as
    // 2, so the last level repeats. An empty list or a negative skip gives -1, even where the
    // index itself is in range.
    int index, count, skip, expected;
  } cases[] = {{9, 10, 2, 9},  {10, 10, 2, 2}, {17, 10, 2, 9}, {18, 10, 2, 2}, {25, 10, 0, 5},
               {3, 3, 5, 2},   {7, 3, 5, 2},   {2, 3, 5, 2},   {0, 1, 0, 0},   {5, 1, 0, 0},
               {0, 0, 0, -1},  {4, 10, -1, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(LevelManager::SelectLevelIndex(c.index, c.count, c.skip), c.expected)
        << c.index << " of " << c.count << " skip " << c.skip;
}

TEST_F(LevelManagerTest, CreatesAndUnloadsWithEventsAndSessionIndex) {
  // Stored before Initialize so that the manager starts from it: index 4 reads as level 5, while
  // the session count starts at 1.
  prefs.SetInt("LinearLevelIndex", 4);
  auto* manager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
  int built = 0;
  manager->levelDatas = {{11, LevelTemplate(&built)}, {12, LevelTemplate(&built)}};
  manager->Initialize();
  EXPECT_EQ(manager->ReadableLinearLevelIndex(), 5);
  EXPECT_EQ(manager->ReadableLinearLevelIndexForSession(), 1);
  EXPECT_EQ(manager->CurrentLevelUniqueID(), -1);

  // The created handler also notes whether the level is initialised, which pins the order: a level
  // is ready before its creation is announced.
  std::vector<std::string> events;
  auto a = manager->OnRunnerLevelCreated.Subscribe([&](RunnerLevel* l) {
    events.push_back(l->IsInitialized() ? "created(initialised)" : "created");
  });
  auto b = manager->OnBeforeRunnerLevelDestroyed.Subscribe([&](RunnerLevel*) { events.push_back("destroying"); });
  RunnerLevel* level = manager->CreateLevel(1);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(manager->CurrentLevelUniqueID(), 12);
  EXPECT_EQ(level->sceneObject().Parent(), &manager->sceneObject());
  // Creating a level while another is current replaces it, so "destroying" lands between the two
  // creation events.
  RunnerLevel* next = manager->CreateLevel(0);
  EXPECT_EQ(manager->CurrentLevelUniqueID(), 11);
  // Replacing the list while a level is played leaves the current level's data intact.
  manager->levelDatas = {{21, LevelTemplate(&built)}, {22, LevelTemplate(&built)}, {23, LevelTemplate(&built)}};
  EXPECT_EQ(manager->CurrentLevelUniqueID(), 11);
  manager->levelDatas = {{11, LevelTemplate(&built)}, {12, LevelTemplate(&built)}};
  EXPECT_EQ(manager->CurrentRunnerLevelInstance(), next);
  EXPECT_EQ(events, (std::vector<std::string>{"created(initialised)", "destroying", "created(initialised)"}));
  Step();
  // One build for each of the two CreateLevel calls; assigning a new list runs no template.
  EXPECT_EQ(built, 2);
  manager->SetLinearLevelIndex(5);
  EXPECT_EQ(prefs.GetInt("LinearLevelIndex"), 5);
  EXPECT_EQ(manager->ReadableLinearLevelIndexForSession(), 2);
  manager->UnloadLevel();
  EXPECT_EQ(manager->CurrentRunnerLevelInstance(), nullptr);
  EXPECT_EQ(manager->CurrentLevelUniqueID(), -1);

  manager->levelDatas.clear();
  EXPECT_EQ(manager->CreateLevel(0), nullptr);
  EXPECT_TRUE(log.Contains("no level for index 0", engine::LogLevel::Error));
}

TEST_F(LevelManagerTest, PastTheLastLevelTheListRepeatsFromTheTunedSkipCount) {
  GameConfigs::Instance().LevelSkipCountAtRepeat = 1;
  auto* manager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
  int built = 0;
  manager->levelDatas = {{11, LevelTemplate(&built)}, {12, LevelTemplate(&built)}, {13, LevelTemplate(&built)}};
  manager->Initialize();
  // With three levels and a skip of 1, indices from 3 on cycle through the last two: 3 gives 1 + 0
  // % 2 = 1, which is ID 12, and 4 gives 1 + 1 % 2 = 2, which is ID 13.
  const struct {
    int linearIndex, uniqueId;
  } cases[] = {{2, 13}, {3, 12}, {4, 13}, {5, 12}};  // the first level is played once only
  for (const auto& c : cases) {
    ASSERT_NE(manager->CreateLevel(c.linearIndex), nullptr);
    EXPECT_EQ(manager->CurrentLevelUniqueID(), c.uniqueId) << "linear index " << c.linearIndex;
  }
}

TEST_F(LevelManagerTest, HighScoreKeepsTheDeepestAndClearsOnCompletion) {
  auto* tracker = scene.CreateObject("HighScore")->AddComponent<HighScoreTracker>();
  tracker->highScoreSignTemplate = {"sign", [](engine::Scene& s, engine::SceneObject* p) {
                                      return s.CreateObject("sign", p);
                                    }};
  // Depth 3 maps to z = 103, so the sign's position shows which recorded depth it was built from.
  tracker->depthPosition = [](RunnerLevel&, int depth) { return engine::vec3(0.f, 0.f, 100.f + depth); };
  auto* level = scene.CreateObject("Level")->AddComponent<RunnerLevel>();
  EXPECT_FALSE(tracker->HasRecordedAnyHighScore());
  EXPECT_EQ(tracker->PreEndingHighscoreDepthIndex(), -1);
  EXPECT_EQ(tracker->TryCreateHighScoreSign(level), nullptr);
  // Depth 0 is a real record, told apart from "nothing recorded" by the -1 checked above.
  tracker->TryUpdateHighScore(0);
  EXPECT_EQ(tracker->PreEndingHighscoreDepthIndex(), 0);
  tracker->TryUpdateHighScore(3);
  tracker->TryUpdateHighScore(2);
  EXPECT_EQ(tracker->PreEndingHighscoreDepthIndex(), 3);
  engine::SceneObject* sign = tracker->TryCreateHighScoreSign(level);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->Parent(), &level->sceneObject());
  EXPECT_FLOAT_EQ(sign->transform().Position().z, 103.f);
  tracker->ClearHighScore();
  EXPECT_FALSE(tracker->HasRecordedAnyHighScore());
  EXPECT_EQ(tracker->TryCreateHighScoreSign(level), nullptr);
}
