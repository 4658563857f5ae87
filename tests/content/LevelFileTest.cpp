#include "content/load/LevelFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/load/ContentPaths.h"
#include "content/scene/LevelBuilder.h"
#include "content/load/LevelKinds.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "tests/support/SceneFixture.h"

using content::DataProblem;
using nlohmann::json;

namespace {

std::vector<DataProblem> Problems(const std::string& text) {
  return content::ParseLevel(json::parse(text), "level.json").problems;
}

bool Has(const std::vector<DataProblem>& problems, const std::string& pointer, const std::string& words) {
  for (const auto& p : problems)
    if (p.pointer == pointer && p.reason.find(words) != std::string::npos) return true;
  return false;
}

const char* kGood = R"({"ID": 7, "roads": [
  {"kind": "spline", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,20], "width": 6}]},
  {"kind": "ending", "start": [0,0,0], "finish": [0,0,10], "width": 6}]})";

void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

struct PlainManager final : game::RunnerLevelManagerBase {
  void OnInitialize() override {}
  void OnActiveStateChanged(bool) override {}
  void OnLevelRefresh(game::RunnerLevel*) override {}
};

class LevelBuilderTest : public testing_support::SceneFixture {};

}  // namespace

TEST(LevelFile, GoodLevelReadsEveryField) {
  const auto parsed = content::ParseLevel(json::parse(kGood), "good.json");
  ASSERT_TRUE(parsed.level) << (parsed.problems.empty() ? "" : parsed.problems[0].ToString());
  EXPECT_EQ(parsed.level->id, 7);
  ASSERT_EQ(parsed.level->roads.size(), 2u);
  EXPECT_EQ(parsed.level->roads[0].points.size(), 2u);
  EXPECT_EQ(parsed.level->roads[1].kind, content::RoadPieceDesc::Kind::Ending);
  EXPECT_FLOAT_EQ(parsed.level->roads[1].finish.z, 10.f);
}

TEST(LevelFile, BrokenLevelsNameThePointerAndTheReason) {
  const struct {
    const char* text;
    const char* pointer;
    const char* words;
  } cases[] = {
      {R"({"ID": 1})", "/roads", "is missing"},
      {R"({"ID": 1, "roads": []})", "/roads", "non-empty"},
      {R"({"roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}]})", "/ID", "is missing"},
      {R"({"ID": 1, "roads": [{"kind": "spline", "points": [{"position": [0,0,0], "width": 6}]}]})", "/roads/0/points",
       "at least 2"},
      {R"({"ID": 1, "roads": [{"kind": "spline", "points": [{"position": [0,0,0], "width": -2},
           {"position": [0,0,9], "width": 6}]}]})",
       "/roads/0/points/0/width", "positive"},
      {R"({"ID": 1, "roads": [{"kind": "spline", "points": [{"position": [0,0], "width": 2},
           {"position": [0,0,9], "width": 6}]}]})",
       "/roads/0/points/0/position", "three numbers"},
      {R"({"ID": 1, "roads": [{"kind": "bridge"}]})", "/roads/0/kind", "unknown road kind"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4},
           {"kind": "spline", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,9], "width": 6}]}]})",
       "/roads/0", "must be the last"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}], "managers": {"dragons": {}}})",
       "/managers/dragons", "unknown manager kind"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "widht": 4}]})", "/roads/0/widht",
       "not a known field"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}],
           "environment": {"forwardInterval": 0, "assets": ["castle"]}})",
       "/environment/assets/0", "unknown decoration"},
  };
  for (const auto& c : cases) {
    const auto problems = Problems(c.text);
    EXPECT_TRUE(Has(problems, c.pointer, c.words)) << c.pointer << " / " << c.words << " in: " << c.text;
    EXPECT_FALSE(content::ParseLevel(json::parse(c.text), "x").level);
  }
  // Everything wrong in one file is reported at once.
  EXPECT_GE(Problems(R"({"roads": [{"kind": "bridge"}, {"kind": 3}]})").size(), 3u);
}

TEST(LevelFile, HostileValuesAreRefusedWithoutCrashing) {
  // Each of these once crashed, wrapped round silently or converted out of range.
  const std::string road = R"({"kind": "ending", "finish": [0,0,5], "width": 4})";
  const struct {
    std::string text;
    const char* pointer;
    const char* words;
  } cases[] = {
      {R"({"ID": 99999999999, "roads": [)" + road + "]}", "/ID", "out of range"},
      {R"({"ID": 18446744073709551615, "roads": [)" + road + "]}", "/ID", "out of range"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 1e39}]})", "/roads/0/width",
       "too large"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,1e39], "width": 4}]})", "/roads/0/finish",
       "three numbers"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,1e30], "width": 4}]})", "/roads/0/finish",
       "more than 10000 m"},
      {R"({"ID": 1, "roads": [{"kind": "spline", "points": [{"position": [0,0,0], "width": 6},
           {"position": [0,0,10], "width": 5000}]}]})",
       "/roads/0/points/1/width", "at most 100"},
      {R"({"ID": 1, "roads": [{"kind": "spline", "points": [{"position": [0,0,0], "width": 6},
           {"position": [0,0,9000], "width": 6}, {"position": [0,0,-9000], "width": 6},
           {"position": [0,0,9000], "width": 6}]}]})",
       "/roads", "at most 20000 m"},
      {R"({"ID": 1, "roads": [)" + road + R"(], "environment": {"forwardInterval": 1e-30}})",
       "/environment/forwardInterval", "at least 0.5"},
      {R"({"ID": 1, "roads": [)" + road + R"(], "managers": {"x": {"elements": [{"kind": "a", "distance": 1e39}]}}})",
       "/managers/x/elements/0/distance", "too large"},
  };
  for (const auto& c : cases) {
    const auto problems = Problems(c.text);
    EXPECT_TRUE(Has(problems, c.pointer, c.words)) << c.pointer << " / " << c.words << " in: " << c.text;
  }
  // A value that failed to read is reported once, not again as "must be positive, got 0".
  EXPECT_EQ(Problems(R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": "wide"}]})").size(), 1u);

  // Deep nesting is refused before any copy of the document recurses through it.
  std::string deep = R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4, "settings": {"a": )";
  deep += std::string(100000, '[') + std::string(100000, ']') + "}}]}";
  const auto problems = Problems(deep);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].reason.find("nested more than"), std::string::npos);
  EXPECT_EQ(problems[0].pointer.rfind("/roads/0/settings/a/0/0", 0), 0u);
}

TEST(LevelFile, UnreadableFilesAndNamesOutsideTheFolderAreReported) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  std::filesystem::create_directories(dir.path() / "levels");
  const auto levels = dir.path() / "levels";
  Write(levels / "levels.json", R"({"levelDatas": ["a.json", "empty.json", "overflow.json", "../outside.json",
                                   "/etc/hostname"]})");
  Write(levels / "a.json", kGood);
  Write(levels / "empty.json", "");
  Write(levels / "overflow.json", R"({"ID": 3, "roads": [{"kind": "ending", "finish": [0,0,1e400], "width": 4}]})");
  Write(dir.path() / "outside.json", R"({"ID": 4, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}]})");
  const content::LevelList list = content::LoadLevelList(levels);
  ASSERT_EQ(list.levels.size(), 1u);
  EXPECT_TRUE(Has(list.problems, "", "not valid JSON: [json.exception.out_of_range.406]"));
  EXPECT_TRUE(Has(list.problems, "", "unexpected end of input"));
  EXPECT_TRUE(Has(list.problems, "/levelDatas/3", "inside"));
  EXPECT_TRUE(Has(list.problems, "/levelDatas/4", "inside"));
  std::ostringstream out;
  EXPECT_GT(content::ValidateLevelDirectory(levels, out), 0);
  EXPECT_NE(out.str().find("overflow.json"), std::string::npos);
}

TEST(LevelFile, UnknownElementKindIsReportedWithTheKnownOnes) {
  content::ManagerKind kind;
  kind.name = "testGates";
  kind.elements.push_back({"plainGate", nullptr, nullptr});
  content::LevelKinds::Get().Add(kind);
  const auto problems = Problems(R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}],
      "managers": {"testGates": {"elements": [{"kind": "plainGate", "distance": 3},
                                              {"kind": "fancyGate", "distance": 4, "offset": 2}]}}})");
  content::LevelKinds::Get().Remove("testGates");
  EXPECT_TRUE(Has(problems, "/managers/testGates/elements/1/kind", "known: plainGate"));
  EXPECT_TRUE(Has(problems, "/managers/testGates/elements/1/offset", "[-1, 1]"));
  EXPECT_EQ(problems.size(), 2u);
}

TEST(LevelFile, ListSkipsBrokenLevelsAndReportsThem) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  Write(dir.path() / "levels.json", R"({"levelDatas": ["a.json", "broken.json", "missing.json", "dup.json"]})");
  Write(dir.path() / "a.json", kGood);
  Write(dir.path() / "dup.json", kGood);  // same ID as a.json
  Write(dir.path() / "broken.json", "{\n  \"ID\": 2,\n  \"roads\": [,]\n}");
  const content::LevelList list = content::LoadLevelList(dir.path());
  ASSERT_EQ(list.levels.size(), 1u);
  EXPECT_EQ(list.levels[0].id, 7);
  bool sawLine = false, sawMissing = false, sawDup = false;
  for (const auto& p : list.problems) {
    sawLine |= p.file.find("broken.json") != std::string::npos && p.reason.find("line 3") != std::string::npos;
    sawMissing |= p.file.find("missing.json") != std::string::npos && p.reason.find("cannot be opened") != std::string::npos;
    sawDup |= p.file.find("dup.json") != std::string::npos && p.pointer == "/ID";
  }
  EXPECT_TRUE(sawLine && sawMissing && sawDup);
  EXPECT_TRUE(log.Contains("skipped", engine::LogLevel::Error));

  std::ostringstream out;
  EXPECT_GT(content::ValidateLevelDirectory(dir.path(), out), 0);
  EXPECT_NE(out.str().find("broken.json"), std::string::npos);
}

TEST(LevelFile, ShippedLevelsAreValid) {
  std::ostringstream out;
  EXPECT_EQ(content::ValidateLevelDirectory(content::ContentDirectory() / "levels", out), 0) << out.str();
  const content::LevelList list = content::LoadLevelList(content::ContentDirectory() / "levels");
  EXPECT_GE(list.levels.size(), 3u);
  EXPECT_TRUE(list.testLevel.has_value());
}

TEST_F(LevelBuilderTest, ElementsArePlacedOnTheLaidRoad) {
  content::ManagerKind kind;
  kind.name = "testPosts";
  kind.build = [](engine::Scene& s, engine::SceneObject* root, const content::ManagerDesc&) {
    return s.CreateObject("Posts", root)->AddComponent<PlainManager>();
  };
  kind.elements.push_back({"post", nullptr, [](engine::Scene& s, engine::SceneObject* parent, const content::ElementDesc&) {
                             return s.CreateObject("post", parent);
                           }});
  content::LevelKinds::Get().Add(kind);
  // The second piece starts where the first ends, 20 m along +z.
  const auto parsed = content::ParseLevel(json::parse(R"({"ID": 3, "roads": [
      {"kind": "spline", "type": "linear", "points": [{"position": [0,0,0], "width": 4}, {"position": [0,0,20], "width": 4}]},
      {"kind": "spline", "type": "linear", "points": [{"position": [0,0,0], "width": 4}, {"position": [0,0,20], "width": 4}]}],
      "managers": {"testPosts": {"elements": [{"kind": "post", "distance": 30, "offset": 0.9, "width": 2}]}}})"),
                                          "posts.json");
  ASSERT_TRUE(parsed.level) << (parsed.problems.empty() ? "" : parsed.problems[0].ToString());
  // Created like the level manager does: under its object (here away from the origin), at the origin.
  auto* owner = scene.CreateObject("LevelManager");
  owner->transform().SetPosition({50.f, 0.f, 0.f});
  game::RunnerLevel* level =
      engine::Spawn(content::MakeLevelTemplate(*parsed.level), owner, engine::vec3(0.f), engine::Identity());
  content::LevelKinds::Get().Remove("testPosts");
  ASSERT_NE(level, nullptr);
  const auto placements = level->sceneObject().GetComponentsInChildren<game::RunnerLevelObjectTransform>(true);
  ASSERT_EQ(placements.size(), 1u);
  // Offset 0.9 is kept inside the road by the 2 m width: 0.5, i.e. 1 m right of the centre line.
  EXPECT_FLOAT_EQ(placements[0]->RoadOffset(), 0.5f);
  const engine::vec3 p = placements[0]->transform().Position();
  EXPECT_NEAR(p.x, 1.f, 1e-3f);
  EXPECT_NEAR(p.z, 30.f, 1e-3f);
  EXPECT_NEAR(placements[0]->transform().Forward().z, -1.f, 1e-4f);  // faces the runner
  EXPECT_NEAR(level->roadManager->GetRoadPoint(0.f, 0.f).Position().x, 0.f, 1e-4f);
}
