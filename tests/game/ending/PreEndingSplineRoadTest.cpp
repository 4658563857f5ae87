/*
 * Checks how the pre-ending road gets its shape from the configuration and the number of finished
 * levels. That number picks the row count, the row count sets the road's length, and initializing
 * the level fills the grid with blocks that take health and money from their row. Other tests go
 * the opposite way, from a distance or a recorded row back to a place on the road. The last one
 * parses level text only and needs no scene.
 */
#include "game/ending/PreEndingSplineRoad.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <utility>
#include <vector>

#include "content/templates/PreEnding.h"
#include "game/runner/roads/EndingAreaBase.h"
#include "tests/game/ending/PreEndingTestSupport.h"

using namespace pre_ending_testing;
using engine::vec3;

namespace {

class PreEndingSplineRoadTest : public PreEndingFixture {};

// Past its end the table goes on with the difference of its last two entries, then the result is
// held between 0 and the maximum. For {2, 4}, 5 finished levels give 4 + 2 x 4 = 12 rows, and 40
// would give 82, cut to 18. A single entry has no difference, so {7} stays at 7. For {5, 3}, 4
// levels give 3 - 2 x 3 = -3, which becomes 0.
TEST_F(PreEndingSplineRoadTest, RowsFollowTheFinishedLevelsAlongTheTableUpToTheMaximum) {
  struct Case {
    std::vector<int> depths;
    int max;
    int finished;
    int rows;
  };
  const Case cases[] = {
      {{2, 4}, 18, 0, 2},   {{2, 4}, 18, 1, 4},  {{2, 4}, 18, 5, 12},  // past the table: +2 a level
      {{2, 4}, 18, 40, 18}, {{7}, 18, 9, 7},     {{2, 4}, 18, -3, 2},  // a damaged count reads as none
      {{5, 3}, 18, 4, 0},                                               // a falling table stops at no rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "finished " << c.finished);
    // The row count is a static function of the shared configuration, so no level has to be built;
    // each case overwrites the values of the one before.
    auto& configs = game::GameConfigs::Instance();
    configs.PreEndingRoadDepth = c.depths;
    configs.PreEndingRoadDepthMax = c.max;
    EXPECT_EQ(game::PreEndingSplineRoad::DepthCountForFinishedLevels(c.finished), c.rows);
  }
}

TEST_F(PreEndingSplineRoadTest, TheRoadStretchesToItsRowsAndTheRoadsAfterItFollow) {
  struct Case {
    int finished;
    float authored;
    int rows;
  };
  // 12 rows need 15 + 120 = 135 m, so the authored 10 m grows; 2 rows need 35 m, so the authored
  // 60 m shrinks. With the 20 m before it and the 10 m ending area the whole level measures 165 m
  // and 65 m.
  for (const Case c : {Case{5, 10.f, 12}, Case{0, 60.f, 2}}) {  // lengthened and shortened
    SCOPED_TRACE(c.finished);
    Build(c.finished, c.authored);
    EXPECT_EQ(road->DepthCount(), c.rows);
    const float length = 15.f + 10.f * static_cast<float>(c.rows);
    EXPECT_NEAR(road->GetLength(0.f), length, 0.01f);
    EXPECT_NEAR(level->roadManager->TotalRoadLength(), kEntry + length + 10.f, 0.01f);
    // The ending area starts where the stretched road now ends.
    const game::RoadPoint ending = level->roadManager->EndingRoad()->GetEntryPoint();
    EXPECT_NEAR(ending.Position().z, kEntry + length, 0.01f);
    // The next pass spawns another level into the same scene, so this one has to be gone at once.
    scene.DestroyNow(&level->sceneObject());
  }
}

TEST_F(PreEndingSplineRoadTest, BlocksFillTheGridRowMajorWithEvenGapsAndTheirRowsHealthAndMoney) {
  Build(5);  // 12 rows: health and money continue their tables past the end
  ASSERT_EQ(road->PreEndingRoadBreakables.size(), 36u);
  const std::vector<std::pair<int, int>> cells = road->InterpretLinearArrayTo2DArray();
  ASSERT_EQ(cells.size(), 36u);
  // Row-major with three columns: index 7 is row 2, column 1, and index 35 is the last cell, row
  // 11, column 2.
  for (int i : {0, 2, 3, 7, 35}) EXPECT_EQ(cells[static_cast<std::size_t>(i)], std::make_pair(i / 3, i % 3)) << i;
  const struct {
    int row, health;
    float money;
  } rows[] = {{0, 10, 30.f}, {1, 15, 50.f}, {11, 65, 250.f}};
  for (const auto& r : rows) {
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << r.row << " column " << column);
      game::PreEndingRoadBreakable* block = Block(r.row, column);
      ASSERT_NE(block, nullptr);
      EXPECT_TRUE(block->IsInitialized());
      EXPECT_EQ(block->MaxHealth(), r.health);
      EXPECT_EQ(block->healthText->text, std::to_string(r.health));
      EXPECT_FLOAT_EQ(block->MoneyReward(), r.money);
      const vec3 at = block->transform().Position();
      // Three 1.4 m blocks leave 1.8 m of the 6 m road, shared by four gaps of 0.45 m. The first
      // centre is therefore at -3 + 0.45 + 0.7 = -1.85.
      EXPECT_NEAR(at.x, kColumnX[column], 1e-4f);
      EXPECT_NEAR(at.z, kRow0 + 10.f * static_cast<float>(r.row), 1e-3f);
      EXPECT_EQ(&block->transform().Parent()->sceneObject(), &road->sceneObject());
    }
  }
  // The block's trigger on the layer that kills the player, a little wider than the block.
  auto* box = Block(0, 0)->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(Block(0, 0)->sceneObject().Layer(), game::TagsAndLayers::PreEndingBreakableLayerIndex());
  // The box is 1.7 m wide against the block's 1.4 m, so it reaches 0.15 m past either side. Its
  // centre at half its height puts its bottom at the block's origin.
  EXPECT_NEAR(glm::distance(box->size, vec3(1.7f, 1.4f, 1.2f)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::distance(box->center, vec3(0.f, 0.7f, 0.f)), 0.f, 1e-5f);
}

TEST_F(PreEndingSplineRoadTest, ColumnsLeaveEqualGapsAtBothEdgesForAnyBlockWidth) {
  // Road 6 m, three blocks 1 m wide: gaps of 0.75 m, centres 1.25, 3 and 4.75 m from the left edge.
  Build(0, 10.f, false);
  // The block's size has to be replaced between Build and Initialize, because the grid is laid out
  // from it during Initialize.
  road->breakableTemplate.data = engine::TemplateData::Of(game::PreEndingRoadBreakable::Dimensions{1.f, 1.f, 1.f});
  level->Initialize();
  const float fromLeft[] = {1.25f, 3.f, 4.75f};
  for (int column = 0; column < 3; ++column) {
    // The road is centred on x = 0, so adding half its 6 m width turns x into a distance from the
    // left edge.
    EXPECT_NEAR(Block(0, column)->transform().Position().x + 3.f, fromLeft[column], 1e-4f);
    EXPECT_NEAR(Block(0, column)->transform().Position().z, kEntry + 15.5f, 1e-3f);  // half of a 1 m block
  }
}

// The depth grows by one once the distance is half a spacing past a row, with row 0 itself as the
// exception-free start: 14.75 m past row 0 still gives 1, while 15 m gives 2. The result ranges
// from 0 to the row count, so 4 here means one more than the last row index, 3.
TEST_F(PreEndingSplineRoadTest, DepthCountsTheRowsPassedByHalfARowSpacingAndPlacesEachRowOnTheLeftEdge) {
  // 4 rows of 1 m blocks: row 0's centre line 35.5 m from the start, every distance here exact.
  Build(1, 10.f, false);
  road->breakableTemplate.data = engine::TemplateData::Of(game::PreEndingRoadBreakable::Dimensions{1.f, 1.f, 1.f});
  level->Initialize();
  // 20 + 15 + 0.5. Unlike the 35.6 of the real block, this has an exact binary form, so the cases
  // lying right on a boundary are not decided by rounding.
  const float row0 = 35.5f;
  const struct {
    float distance;
    int depth;
  } cases[] = {
      {0.f, 0},          {row0, 0},          {row0 + 2.5f, 0},  // a quarter spacing past row 0
      {row0 + 5.f, 1},   {row0 + 14.75f, 1}, {row0 + 15.f, 2},  // half a spacing past it
      {row0 + 35.f, 4},  {500.f, 4},                             // never more than the rows there are
  };
  for (const auto& c : cases) {
    // A value the method cannot return, so a call that leaves the output unwritten is noticed.
    int depth = -1;
    EXPECT_TRUE(road->TryGetDepthIndexForRoadDistance(c.distance, depth));
    EXPECT_EQ(depth, c.depth) << c.distance;
  }
  for (int depth : {0, 3}) {
    const vec3 at = road->GetPositionForDepth(depth);
    EXPECT_NEAR(at.x, -3.f, 1e-4f);
    EXPECT_NEAR(at.z, row0 + 10.f * static_cast<float>(depth), 1e-3f);
  }
}

TEST_F(PreEndingSplineRoadTest, WithoutARoadManagerToAnswerThereIsNoDepth) {
  Build(0, 10.f, false);
  // Starts away from 0 to show that a failed call still writes 0 to its output.
  int depth = 7;
  EXPECT_FALSE(road->TryGetDepthIndexForRoadDistance(100.f, depth));
  EXPECT_EQ(depth, 0);
}

TEST_F(PreEndingSplineRoadTest, TheHighScoreSignStandsAtTheRecordedRowOfTheLevel) {
  // One finished level gives 4 rows, so the recorded row 2 exists. Its sign belongs at 35.6 + 2 x
  // 10 = 55.6 m, on the left edge of the road.
  Build(1);
  auto* tracker = scene.CreateObject("HighScore")->AddComponent<game::HighScoreTracker>();
  content::SetUpHighScoreSign(*tracker);
  tracker->Initialize();
  tracker->TryUpdateHighScore(2);
  engine::SceneObject* sign = tracker->TryCreateHighScoreSign(level);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->Parent(), &level->sceneObject());
  const vec3 at = sign->transform().Position();
  EXPECT_NEAR(at.x, -3.f, 1e-4f);
  EXPECT_NEAR(at.z, kRow0 + 20.f, 1e-3f);
}

}  // namespace

namespace {

TEST(PreEndingLevelFileTest, APreEndingPieceTakesOnlyACommentAndAtMostOneIsAllowed) {
  // The text stops right after the settings key, so each case supplies the settings value and the
  // brace that closes the piece.
  const std::string piece = R"({"kind": "preEnding", "type": "linear", "points": [{"position": [0, 0, 0], "width": 6},
                                {"position": [0, 0, 30], "width": 6}], "settings": )";
  const auto parse = [&](const std::string& roads) {
    return content::ParseLevel(nlohmann::json::parse(R"({"format": 1, "ID": 952, "roads": [)" + roads + "]}"), "pre.json");
  };
  EXPECT_TRUE(parse(piece + R"({"comment": "the blocks"}})").level);
  const struct {
    std::string roads;
    std::string problem;
  } cases[] = {
      {piece + R"({"rows": 4}})", "pre.json: /roads/0/settings/rows: is not a known setting (this kind has none)"},
      {piece + R"([]})", "pre.json: /roads/0/settings: "},
      {piece + "{}}," + piece + "{}}", "pre.json: /roads: has more than one pre-ending road"},
  };
  for (const auto& c : cases) {
    const content::LevelParse result = parse(c.roads);
    // Any problem must leave the result without a level. The message is compared by its beginning
    // only: rfind with position 0 returns 0 just when the text starts with the expected words,
    // which leaves the rest of the wording free.
    EXPECT_FALSE(result.level);
    ASSERT_FALSE(result.problems.empty());
    EXPECT_EQ(result.problems[0].ToString().rfind(c.problem, 0), 0u) << result.problems[0].ToString();
  }
}

}  // namespace
