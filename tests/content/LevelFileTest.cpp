/*
 * Feeds level texts and folders to the level reader and checks what comes back: a filled
 * description, or problems that name a file, a JSON pointer and a reason. Text cases go through
 * Parse in memory, while the file, list and validator cases write into a temporary folder first.
 * Kinds made up for a test sit in the shared registry through ScopedKind and must be there before
 * the text is parsed. The LevelBuilderTest cases go on to spawn the parsed level and measure its
 * road, ending strip and decoration in world space, with the tuning config that their fixture
 * installs.
 */
#include "content/load/LevelFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "content/load/ContentPaths.h"
#include "content/load/JsonFile.h"
#include "content/scene/LevelBuilder.h"
#include "content/load/LevelKinds.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "content/scene/MainScene.h"
#include "engine/app/Options.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "game/core/config/GameConfigs.h"
#include "game/runner/roads/EndingAreaBase.h"
#include "game/runner/EnvironmentManager.h"
#include "game/runner/RoadManager.h"
#include "tests/support/SceneFixture.h"

using content::DataProblem;
using nlohmann::json;

namespace {

// The cases below are about other fields: each states the current format unless it is about the format.
std::string WithFormat(const std::string& text) {
  // Text that mentions the key anywhere, is empty or does not start with a brace passes through
  // unchanged. Otherwise the opening brace is replaced, so {"ID": 1} becomes {"format": 1, "ID":
  // 1}.
  if (text.find("\"format\"") != std::string::npos || text.empty() || text[0] != '{') return text;
  return "{\"format\": 1, " + text.substr(1);
}

// json::parse throws on a syntax error, so this helper suits texts that are well-formed JSON with
// wrong contents. Syntax errors are tested through files on disk instead, where the loader turns
// them into problems.
content::LevelParse Parse(const std::string& text) {
  return content::ParseLevel(json::parse(WithFormat(text)), "level.json");
}

std::vector<DataProblem> Problems(const std::string& text) { return Parse(text).problems; }

// The pointer must match exactly while the words may stand anywhere in the reason, so a message
// can be reworded around them. An empty pointer matches only problems that carry no pointer, such
// as a file that is not JSON.
bool Has(const std::vector<DataProblem>& problems, const std::string& pointer, const std::string& words) {
  for (const auto& p : problems)
    if (p.pointer == pointer && p.reason.find(words) != std::string::npos) return true;
  return false;
}

// A 20 m spline and a 10 m ending, 30 m in all, with ID 7. Later tests count on these lengths and
// on the ID, and one edits the text by searching for the exact spelling of "ID": 7 and of the
// spline's opening, so a change of spacing here breaks them.
const char* kGood = R"({"format": 1, "ID": 7, "roads": [
  {"kind": "spline", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,20], "width": 6}]},
  {"kind": "ending", "start": [0,0,0], "finish": [0,0,10], "width": 6}]})";

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next line reads it. A file already there is overwritten.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// A concrete manager whose hooks do nothing, so that a made-up manager kind can be built and
// spawned without bringing any behaviour of its own into the test.
struct PlainManager final : game::RunnerLevelManagerBase {
  void OnInitialize() override {}
  void OnActiveStateChanged(bool) override {}
  void OnLevelRefresh(game::RunnerLevel*) override {}
};

// Shipped levels hold elements that read the tuning when their level initialises.
class LevelBuilderTest : public testing_support::SceneFixture {
 protected:
  // Installs a config with default values, so the results do not depend on a tuning file or on
  // what an earlier test left installed.
  LevelBuilderTest() { game::GameConfigs::InstallCopy(game::GameConfigs{}); }
  ~LevelBuilderTest() override {
    // The scene is emptied while the config is still installed, so that no level object outlives
    // the tuning it reads. Swapping the two lines would leave objects being torn down without an
    // instance.
    scene.DestroyAll();
    game::GameConfigs::ClearInstance();
  }
};

}  // namespace

TEST(LevelFile, GoodLevelReadsEveryField) {
  // The text states its own format, so it goes to the parser as it is. The ASSERT checks below
  // stop the test before a missing level is dereferenced or a second road piece is read that is
  // not there.
  const auto parsed = content::ParseLevel(json::parse(kGood), "good.json");
  ASSERT_TRUE(parsed.level) << (parsed.problems.empty() ? "" : parsed.problems[0].ToString());
  EXPECT_EQ(parsed.level->id, 7);
  ASSERT_EQ(parsed.level->roads.size(), 2u);
  EXPECT_EQ(parsed.level->roads[0].points.size(), 2u);
  EXPECT_EQ(parsed.level->roads[1].kind, content::RoadPieceDesc::Kind::Ending);
  EXPECT_FLOAT_EQ(parsed.level->roads[1].finish.z, 10.f);
}

// Gives the parser one faulty text after another and expects the pointer of the offending field
// together with telling words from the reason. Indices in pointers count from 0, so
// /roads/0/points/0/width is the first point of the first piece.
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
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}], "managers": [{"kind": "dragons"}]})",
       "/managers/0/kind", "unknown manager kind"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "widht": 4}]})", "/roads/0/widht",
       "not a known field"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}],
           "environment": {"forwardInterval": 0, "assets": ["castle"]}})",
       "/environment/assets/0", "unknown decoration"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}],
           "environment": {"sideDistance": -1, "assets": ["rock"]}})",
       "/environment/sideDistance", "must not be negative"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}],
           "environment": {"sideDistanceRandomness": 1.5, "assets": ["rock"]}})",
       "/environment/sideDistanceRandomness", "[0, 1]"},
  };
  for (const auto& c : cases) {
    const auto problems = Problems(c.text);
    // The expected problem has to be among those found, not the only one, because a text may be
    // wrong in a second way too. The next check holds the other half of the rule: a text with a
    // problem yields no level at all.
    EXPECT_TRUE(Has(problems, c.pointer, c.words)) << c.pointer << " / " << c.words << " in: " << c.text;
    EXPECT_FALSE(Parse(c.text).level);
  }
  // Everything wrong in one file is reported at once.
  EXPECT_GE(Problems(R"({"roads": [{"kind": "bridge"}, {"kind": 3}]})").size(), 3u);
}

// Numbers are chosen just past what a conversion can hold. 99999999999 does not fit a 32-bit int,
// 18446744073709551615 is the largest unsigned 64-bit value, and 1e39 is a fine double but beyond
// the largest float, about 3.4e38. 1e30 does fit a float, so there the 10000 m limit has to catch
// it.
TEST(LevelFile, HostileValuesAreRefusedWithoutCrashing) {
  // Each of these once crashed, wrapped round silently or converted out of range.
  const std::string road = R"({"kind": "ending", "finish": [0,0,5], "width": 4})";
  // The text is a std::string here because some cases are joined together from the shared ending
  // piece. In the case with points at 9000, -9000 and 9000 each position is within 10000 m of the
  // origin, but the legs add up to about 45 km, which is over the limit for the whole road.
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
      {R"({"ID": 1, "roads": [)" + road + R"(], "managers": [{"kind": "x", "elements": [{"kind": "a", "piece": 0,
           "distance": 1e39}]}]})",
       "/managers/0/elements/0/distance", "too large"},
  };
  for (const auto& c : cases) {
    const auto problems = Problems(c.text);
    EXPECT_TRUE(Has(problems, c.pointer, c.words)) << c.pointer << " / " << c.words << " in: " << c.text;
  }
  // A value that failed to read is reported once, not again as "must be positive, got 0".
  EXPECT_EQ(Problems(R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": "wide"}]})").size(), 1u);

  // Deep nesting is refused before any copy of the document recurses through it.
  std::string deep = R"({"ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4, "settings": {"a": )";
  // Nests 100,000 arrays inside one setting, then closes the settings object, the piece, the list
  // and the document in that order. The text is well-formed JSON, so the depth limit alone is
  // under test.
  deep += std::string(100000, '[') + std::string(100000, ']') + "}}]}";
  const auto problems = Problems(deep);
  // One report is expected however deep the nesting goes. Its pointer is compared by its
  // beginning, since rfind with position 0 matches only at the start, which leaves the exact depth
  // limit out of the test.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].reason.find("nested more than"), std::string::npos);
  EXPECT_EQ(problems[0].pointer.rfind("/roads/0/settings/a/0/0", 0), 0u);
}

// Lists five files of which only the first can be used. The others are an empty file, a number the
// JSON library cannot read, a path that climbs out of the folder and an absolute path.
TEST(LevelFile, UnreadableFilesAndNamesOutsideTheFolderAreReported) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  std::filesystem::create_directories(dir.path() / "levels");
  const auto levels = dir.path() / "levels";
  Write(levels / "levels.json", R"({"levelDatas": ["a.json", "empty.json", "overflow.json", "../outside.json",
                                   "/etc/hostname"]})");
  Write(levels / "a.json", kGood);
  Write(levels / "empty.json", "");
  // 1e400 is too large even for a double, so the JSON library refuses the text itself and the
  // problem has no pointer. Compare 1e39 above, which is read and then refused at its field.
  Write(levels / "overflow.json", R"({"format": 1, "ID": 3, "roads": [{"kind": "ending", "finish": [0,0,1e400], "width": 4}]})");
  // A level with nothing wrong in it, so that its refusal can come only from where it lies. The
  // problem points at its entry in the list, /levelDatas/3, and not into the file.
  Write(dir.path() / "outside.json", R"({"format": 1, "ID": 4, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}]})");
  const content::LevelList list = content::LoadLevelList(levels);
  ASSERT_EQ(list.levels.size(), 1u);
  EXPECT_TRUE(Has(list.problems, "", "not valid JSON: number overflow parsing '1e400'"));
  EXPECT_TRUE(Has(list.problems, "", "unexpected end of input"));
  EXPECT_TRUE(Has(list.problems, "/levelDatas/3", "inside"));
  EXPECT_TRUE(Has(list.problems, "/levelDatas/4", "inside"));
  std::ostringstream out;
  // The validator returns the number of problems, so a folder with faults gives more than 0. It is
  // run on the same folder to show that it reports what the loader reported.
  EXPECT_GT(content::ValidateLevelDirectory(levels, out), 0);
  EXPECT_NE(out.str().find("overflow.json"), std::string::npos);
}

// A manager kind for the duration of one test, with settings of every type.
struct ScopedKind {
  // The name is copied in the initialiser list, before the body moves the kind into the registry.
  // The destructor needs that copy to find the entry again.
  explicit ScopedKind(content::ManagerKind kind) : name(kind.name) { content::LevelKinds::Get().Add(std::move(kind)); }
  // The registry is shared by the whole process, so a kind left behind would be known to later
  // tests and would turn up in their lists of known kinds. Declare the guard before the first
  // parse that needs the kind, and keep it until the last.
  ~ScopedKind() { content::LevelKinds::Get().Remove(name); }
  std::string name;
};

// Has one setting of each type. "value" has a null default, which makes it required, while the
// others fall back to 2, false, "wood" and, for the manager's rows, 1. No builder is given for the
// manager or its element, so the kind serves for parsing and not for spawning a level.
content::ManagerKind GateKind() {
  content::ManagerKind kind;
  kind.name = "testGates";
  kind.settings = {content::Integer("rows", 1, 4, 1)};
  kind.elements.push_back({"plainGate",
                           {content::Number("value", -100, 100, nullptr), content::Integer("level", 1, 5, 2),
                            content::Flag("locked", false), content::Choice("look", {"wood", "stone"}, "wood")},
                           nullptr});
  return kind;
}

// A level text and the problem it must report (at a pointer, with words in the reason).
struct ProblemCase {
  std::string text;
  std::string pointer;
  const char* words;
};

// Taking the array by reference lets the compiler work out its length, so a table can grow without
// a count to keep in step. On a failure the first problem found is printed, or a plain text when
// the list is empty and has no first entry.
template <std::size_t N>
void ExpectProblems(const ProblemCase (&cases)[N]) {
  for (const auto& c : cases) {
    const auto problems = Problems(c.text);
    EXPECT_TRUE(Has(problems, c.pointer, c.words))
        << c.pointer << " / " << c.words << " in: " << c.text << "\n got: "
        << (problems.empty() ? std::string("no problem") : problems[0].ToString());
  }
}

// Two pieces: "straight" (20 m) then a 10 m ending; the road is 30 m long.
std::string TwoPieces(const std::string& managers) {
  // The managers text is pasted in as it is, so a test may also pass something that is not a list.
  // The spline is linear to make its length exactly 20 m, on which the range messages in later
  // tests depend.
  return R"({"ID": 1, "roads": [
    {"kind": "spline", "name": "straight", "type": "linear",
     "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,20], "width": 6}]},
    {"kind": "ending", "finish": [0,0,10], "width": 6}], "managers": )" +
         managers + "}";
}

TEST(LevelFile, UnknownElementKindIsReportedWithTheKnownOnes) {
  ScopedKind scoped(GateKind());
  const auto problems = Problems(TwoPieces(R"([{"kind": "testGates", "elements": [
      {"kind": "plainGate", "piece": 0, "distance": 3, "settings": {"value": 1}},
      {"kind": "fancyGate", "piece": 0, "distance": 4, "offset": 2}]}])"));
  // The second gate has two faults, an unknown kind and an offset of 2. Both must be reported, so
  // an unknown kind does not end the checks of the element, and the total of 2 shows that the
  // first gate drew no complaint.
  EXPECT_TRUE(Has(problems, "/managers/0/elements/1/kind", "known: plainGate"));
  EXPECT_TRUE(Has(problems, "/managers/0/elements/1/offset", "[-1, 1]"));
  EXPECT_EQ(problems.size(), 2u);
}

TEST(LevelFile, FormatNumberIsRequiredAndKnown) {
  // Everything after the format field, without the opening brace, so that each case can put its
  // own beginning in front.
  const std::string rest = R"("ID": 1, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}]})";
  const struct {
    std::string text;
    const char* words;
  } cases[] = {
      {"{" + rest, "is missing; a level file states its format (this game reads format 1)"},
      {R"({"format": 2, )" + rest, "format 2 is not one this game reads (it reads format 1)"},
      {R"({"format": "1", )" + rest, "format \"1\" is not one this game reads"},
      {R"({"format": 1.5, )" + rest, "format 1.5 is not one"},
  };
  for (const auto& c : cases) {
    // Calls the parser directly, because the Parse helper would add the missing format field and
    // hide the very fault that the first case is about.
    const auto problems = content::ParseLevel(json::parse(c.text), "level.json").problems;
    // Exactly one problem is expected: with a format the game does not read, a report on the other
    // fields would mean little.
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_EQ(problems[0].ToString().rfind("level.json: /format: ", 0), 0u) << problems[0].ToString();
    EXPECT_NE(problems[0].reason.find(c.words), std::string::npos) << problems[0].reason;
  }
  EXPECT_TRUE(content::ParseLevel(json::parse(R"({"format": 1, )" + rest), "level.json").level);
}

TEST(LevelFile, PlacementsAndManagersAreChecked) {
  ScopedKind scoped(GateKind());
  // Wraps a placement in a gate whose required setting is filled in, so that a problem can come
  // only from the placement text.
  const auto gate = [](const std::string& place) {
    return TwoPieces(R"([{"kind": "testGates", "elements": [{"kind": "plainGate", )" + place +
                     R"(, "settings": {"value": 1}}]}])");
  };
  const std::string at = "/managers/0/elements/0";
  // The limits follow from the two pieces: 20 m for "straight", 10 m for the ending and 30 m for
  // the whole road. So 20.5 on piece 0, 11 on piece 1 and 30.5 level-wide are each just too far.
  // Piece indices run from 0 to 1, and a negative one is refused like one that is too high.
  const ProblemCase cases[] = {
      {gate(R"("piece": 0, "distance": 20.5)"), at + "/distance", "must lie on its piece, in [0, 20] m, got 20.5"},
      {gate(R"("piece": "straight", "distance": -1)"), at + "/distance", "in [0, 20] m"},
      {gate(R"("piece": 1, "distance": 11)"), at + "/distance", "in [0, 10] m"},
      {gate(R"("piece": 2, "distance": 1)"), at + "/piece", "0 to 1, got 2"},
      {gate(R"("piece": -1, "distance": 1)"), at + "/piece", "0 to 1, got -1"},
      {gate(R"("piece": "bridge", "distance": 1)"), at + "/piece", "no road piece is named \"bridge\""},
      {gate(R"("piece": true, "distance": 1)"), at + "/piece", "name or index"},
      {gate(R"("piece": 0)"), at + "/distance", "is missing"},
      {gate(R"("distance": 3)"), at, "needs \"piece\" and \"distance\""},
      {gate(R"("levelDistance": 30.5)"), at + "/levelDistance", "must lie on the road, in [0, 30] m"},
      {gate(R"("levelDistance": 3, "distance": 3)"), at + "/distance", "leave it out"},
      {gate(R"("levelDistance": 3, "piece": 0)"), at, "either on a piece or level-wide"},
      // Managers keep their file order, so they are a list; a kind given twice is refused.
      {TwoPieces(R"({"testGates": {}})"), "/managers", "expected a list of managers"},
      {TwoPieces(R"([{"kind": "testGates"}, {"kind": "testGates"}])"), "/managers/1/kind",
       "already given at /managers/0"},
      {TwoPieces(R"([{"elements": []}])"), "/managers/0/kind", "is missing"},
      // Pieces start at their own origin.
      {R"({"ID": 1, "roads": [{"kind": "spline", "points": [{"position": [3,0,0], "width": 6},
           {"position": [3,0,20], "width": 6}]}]})",
       "/roads/0/points/0/position", "the first point must be the piece's origin"},
      {R"({"ID": 1, "roads": [{"kind": "ending", "start": [0,0,1], "finish": [0,0,5], "width": 4}]})",
       "/roads/0/start", "must be the piece's origin"},
      {R"({"ID": 1, "roads": [{"kind": "spline", "name": "a", "points": [{"position": [0,0,0], "width": 6},
           {"position": [0,0,20], "width": 6}]}, {"kind": "ending", "name": "a", "finish": [0,0,5], "width": 4}]})",
       "/roads/1/name", "already the name of /roads/0"},
  };
  ExpectProblems(cases);
  // The ends of a piece are on it.
  EXPECT_TRUE(Parse(gate(R"("piece": "straight", "distance": 20)")).level);
  // The far end of the road, 30 m, counts as on the road too; 30.5 in the table above does not.
  EXPECT_TRUE(Parse(gate(R"("levelDistance": 30)")).level);
}

TEST(LevelFile, SettingsFollowTheirKindsFieldList) {
  ScopedKind scoped(GateKind());
  // The placement is kept correct, at 1 m on the 20 m piece, so that only the settings text
  // decides the outcome.
  const auto gate = [](const std::string& settings) {
    return TwoPieces(R"([{"kind": "testGates", "elements": [{"kind": "plainGate", "piece": 0, "distance": 1,
                        "settings": )" + settings + "}]}]");
  };
  const std::string at = "/managers/0/elements/0/settings";
  // Covers a missing required value, a value past its range, a wrong type for each sort of field,
  // an unknown name and settings that are not an object. The types are strict: "3" is no number,
  // 2.5 is no whole number and 1 does not stand for true.
  const ProblemCase cases[] = {
      {gate("{}"), at + "/value", "is missing"},
      {gate(R"({"value": 101})"), at + "/value", "must lie in [-100, 100], got 101"},
      {gate(R"({"value": "3"})"), at + "/value", "expected a number, got string"},
      {gate(R"({"value": 1, "level": 2.5})"), at + "/level", "expected a whole number"},
      {gate(R"({"value": 1, "level": 0})"), at + "/level", "must lie in [1, 5]"},
      {gate(R"({"value": 1, "locked": 1})"), at + "/locked", "expected true or false"},
      {gate(R"({"value": 1, "look": "glass"})"), at + "/look", R"(expected one of "wood", "stone", got "glass")"},
      {gate(R"({"value": 1, "colour": 3})"), at + "/colour", R"(not a known setting (known: "value", "level")"},
      {gate("[1]"), at, "expected an object"},
      {gate(R"({"value": 1, "comment": 7})"), at + "/comment", "expected a text"},
      {TwoPieces(R"([{"kind": "testGates", "settings": {"rows": 9}}])"), "/managers/0/settings/rows", "[1, 4]"},
  };
  ExpectProblems(cases);
  // What the builder gets: every setting, the defaults filled in, the comment left out.
  const auto parsed = Parse(gate(R"({"value": -2.5, "locked": true, "comment": "the first gate"})"));
  // The message is evaluated only when the check fails, that is when there is no level and so at
  // least one problem to print.
  ASSERT_TRUE(parsed.level) << parsed.problems[0].ToString();
  // JSON objects compare by content and not by key order. The file gave value, locked and comment;
  // level 2 and "wood" come from the kind's defaults, so a builder can read each setting without
  // testing whether it is there.
  EXPECT_EQ(parsed.level->managers[0].elements[0].settings,
            json::parse(R"({"value": -2.5, "level": 2, "locked": true, "look": "wood"})"));
  // The text gives the manager no settings object at all, and its default is still filled in.
  EXPECT_EQ(parsed.level->managers[0].settings, json::parse(R"({"rows": 1})"));
}

TEST(LevelFile, CommentsAreAllowedAnywhere) {
  ScopedKind scoped(GateKind());
  // Puts a comment at each depth: the document, a piece, a point, the environment, a manager, an
  // element and its settings. Unknown fields are refused elsewhere, so each of these places has to
  // make the exception for itself.
  const auto parsed = Parse(R"({"comment": "top", "ID": 1, "roads": [
    {"kind": "spline", "comment": "piece", "points": [{"position": [0,0,0], "width": 6, "comment": "point"},
                                                      {"position": [0,0,20], "width": 6}]},
    {"kind": "ending", "comment": "end", "finish": [0,0,10], "width": 6}],
    "environment": {"comment": "trees", "assets": ["tree"]},
    "managers": [{"kind": "testGates", "comment": "gates", "elements": [
      {"kind": "plainGate", "comment": "first", "piece": 0, "distance": 5, "settings": {"value": 1, "comment": "x"}}]}]})");
  EXPECT_TRUE(parsed.level) << parsed.problems[0].ToString();
  // A comment is a text: anything else is probably a field put in the wrong place.
  EXPECT_TRUE(Has(Problems(R"({"ID": 1, "comment": {"a": 1}, "roads": [{"kind": "ending", "finish": [0,0,5],
                               "width": 4}]})"),
                  "/comment", "expected a text"));
}

// A bend of about 55 degrees to the right.
const char* kBend = R"([{"position": [0,0,0], "width": 6}, {"position": [0,0,5], "width": 6},
                        {"position": [5,0,13], "width": 6}, {"position": [12,0,18], "width": 6}])";

// Two pieces and an ending laid end to end; `second` is the middle piece's points.
std::string ThreePieces(const std::string& second, const std::string& extra = "") {
  // The extra text goes in after the road list and before the closing brace, so it has to begin
  // with a comma. The middle piece states no type and gets the default one, unlike the linear
  // first piece.
  return R"({"ID": 1, "roads": [
    {"kind": "spline", "type": "linear", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,20], "width": 6}]},
    {"kind": "spline", "points": )" + second + R"(},
    {"kind": "ending", "finish": [0,0,10], "width": 6}])" + extra + "}";
}

// `count` elements of a shipped kind, all on the first piece of ThreePieces.
std::string Many(const char* manager, const char* element, std::size_t count, const char* settings) {
  // The elements share one spot, 5 m along the first piece, because the count is what matters
  // here. From the second element on a comma goes in front, which keeps the list well-formed for a
  // count of 1 as well.
  std::string list;
  for (std::size_t i = 0; i < count; ++i)
    list += std::string(i ? ", " : "") + R"({"kind": ")" + element + R"(", "piece": 0, "distance": 5, "settings": )" + settings + "}";
  return ThreePieces(R"([{"position": [0,0,0], "width": 6}, {"position": [0,0,20], "width": 6}])",
                     std::string(R"(, "managers": [{"kind": ")") + manager + R"(", "elements": [)" + list + "]}]");
}

TEST(LevelFile, RoadsThatTurnBackCrowdedLevelsAndRunawayPiecesAreRefused) {
  // One point at the origin and 100,000 more on a single other spot make 100,001 control points.
  // The limit of 1000 has to stop such a piece, whose repeated points add nothing to its length.
  std::string identical = R"([{"position": [0,0,0], "width": 6})";
  for (int i = 0; i < 100000; ++i) identical += R"(, {"position": [0,0,10], "width": 6})";
  identical += "]";
  // In the case with two bends the second is inserted before the ending and so becomes /roads/2.
  // Each turns about 55 degrees, which together makes about 110 degrees, more than a right angle,
  // so the road heads back although neither bend does so alone. The counts of 41, 26, 5 and 2 are
  // each one above the cap that the message names.
  const ProblemCase cases[] = {
      {R"({"ID": 1, "roads": [{"kind": "ending", "finish": [2,0,-8], "width": 6}]})", "/roads/0/finish",
       "lies behind the area's start"},
      {R"({"ID": 1, "roads": [{"kind": "spline", "points": [{"position": [0,0,0], "width": 6},
           {"position": [0,0,-20], "width": 6}]}]})",
       "/roads/0", "runs backwards 0 m along it: the road there turns 180 degrees"},
      // Each bend alone is fine; the second, laid where the first leaves off, turns the road back.
      {ThreePieces(kBend).insert(ThreePieces(kBend).find(R"({"kind": "ending")"),
                                 std::string(R"({"kind": "spline", "points": )") + kBend + "}, "),
       "/roads/2", "runs backwards"},
      {ThreePieces(identical), "/roads/1/points", "has 100001 control points; a piece holds at most 1000"},
      {Many("gates", "gate", 41, R"({"gateWidth": 6, "subs": [{}]})"), "/managers/0/elements",
       "holds 41 elements of kind \"gate\"; a level may hold at most 40"},
      {Many("swordGates", "swordGate", 26, "{}"), "/managers/0/elements", "holds 26 elements of kind \"swordGate\"; a level may hold at most 25"},
      {Many("evolveTurrets", "evolveTurret", 5, "{}"), "/managers/0/elements", "at most 4"},
      // A kind's own cap stands beside its manager's: one mini game a level, forty crates.
      {Many("miniGame", "station", 2, "{}"), "/managers/0/elements",
       "holds 2 elements of kind \"station\"; a level may hold at most 1"},
  };
  ExpectProblems(cases);
  // Checks the refusal as well as the message, because some findings are only warnings and leave
  // the level in place.
  for (const auto& c : cases) EXPECT_FALSE(Parse(c.text).level) << c.pointer;
  // At the caps is fine, and the designer's sideways bends stay allowed.
  EXPECT_TRUE(Parse(Many("gates", "gate", 40, R"({"gateWidth": 6, "subs": [{}]})")).level);
  EXPECT_TRUE(Parse(Many("evolveTurrets", "evolveTurret", 4, "{}")).level);
  EXPECT_TRUE(Parse(ThreePieces(kBend)).level);
}

TEST(LevelFile, ASlantedBlockGridAndAGateNarrowerThanItsRoadAreWarnedAbout) {
  // The first argument gives the last two points of the bend, which set the heading at which the
  // road enters the block grid. The second is the width of one gate, of which there are two side
  // by side.
  const auto road = [](const char* bend, const char* gateWidth) {
    return std::string(R"({"ID": 1, "roads": [
      {"kind": "spline", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,5], "width": 6}, )") + bend + R"(]},
      {"kind": "preEnding", "type": "linear", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,30], "width": 6}]},
      {"kind": "ending", "finish": [0,0,10], "width": 6}],
      "managers": [{"kind": "gates", "elements": [{"kind": "gate", "piece": 0, "distance": 2,
        "settings": {"gateWidth": )" + gateWidth + R"(, "subs": [{}, {}]}}]}]})";
  };
  // The line between the last two points runs 8 m sideways and 10 m forward, about 39 degrees, but
  // the curve itself ends steeper, at the 47 degrees expected below. Two gates of 2.5 m make 5 m
  // on a 6 m road, which gives the second warning.
  const auto slanted = Parse(road(R"({"position": [6,0,20], "width": 6}, {"position": [14,0,30], "width": 6})", "2.5"));
  ASSERT_TRUE(slanted.level) << slanted.problems[0].ToString();  // warnings do not refuse a level
  ASSERT_EQ(slanted.warnings.size(), 2u) << slanted.warnings[0].ToString();
  EXPECT_TRUE(Has(slanted.warnings, "/roads/1", "enters the block grid 47 degrees off its starting heading"))
      << slanted.warnings[0].ToString() << "\n" << slanted.warnings[1].ToString();
  EXPECT_TRUE(Has(slanted.warnings, "/managers/0/elements/0", "the gate is 5 m wide on a road 6 m wide"));
  // Back within 20 degrees, and a gate across the whole road: nothing to say.
  const auto square = Parse(road(R"({"position": [6,0,20], "width": 6}, {"position": [9,0,30], "width": 6})", "3"));
  // Here the last two points lie 3 m sideways and 10 m forward, about 17 degrees, and two gates of
  // 3 m fill the 6 m road. Neither warning may appear.
  ASSERT_TRUE(square.level);
  EXPECT_TRUE(square.warnings.empty()) << square.warnings[0].ToString();
}

TEST(LevelFile, LevelsThatWouldMakeTooManyObjectsAreRefused) {
  // Two 10 km pieces with decoration every half metre on both sides: 80,000 decorations.
  const std::string huge = R"({"ID": 1, "roads": [
    {"kind": "spline", "type": "linear", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,9990], "width": 6}]},
    {"kind": "spline", "type": "linear", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,9990], "width": 6}]}],
    "environment": {"forwardInterval": 0.5, "assets": ["rock"]}})";
  // Both limits on length are respected, with 9990 m to a piece and 19,980 m in all, so the object
  // count alone refuses the level. Every 0.5 m gives 39,960 decorations a side, 79,920 on both,
  // and the two pieces bring it to the 79,922 in the message.
  const auto problems = Problems(huge);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].ToString().rfind("level.json: the level would make 79922 objects", 0), 0u)
      << problems[0].ToString();
  EXPECT_NE(problems[0].reason.find("at most 5000"), std::string::npos);
  // Just under the cap is fine: 2 pieces + 4998 decorations (2499 per side every 0.5 m).
  std::string atCap = huge;
  // Each replace changes the first "9990" still in the text, so the first call shortens the first
  // piece and the second call the other. The road is then 1249.5 m long, which gives 2499
  // decorations a side.
  atCap.replace(atCap.find("9990"), 4, "1249");
  atCap.replace(atCap.find("9990"), 4, "0.5");
  const auto parsed = Parse(atCap);
  ASSERT_TRUE(parsed.level) << parsed.problems[0].ToString();
  EXPECT_EQ(parsed.level->ObjectCount(), 5000u);
}

TEST(LevelFile, ListSkipsBrokenLevelsAndReportsThem) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  Write(dir.path() / "levels.json", R"({"levelDatas": ["a.json", "broken.json", "missing.json", "dup.json"]})");
  Write(dir.path() / "a.json", kGood);
  Write(dir.path() / "dup.json", kGood);  // same ID as a.json
  // The stray comma stands on the third line of the text, and the check below looks for that line
  // number in the reason.
  Write(dir.path() / "broken.json", "{\n  \"format\": 1, \"ID\": 2,\n  \"roads\": [,]\n}");
  // One unusable file does not stop the rest from loading. Of the two levels with ID 7 the one
  // listed first is kept, and the later one is reported.
  const content::LevelList list = content::LoadLevelList(dir.path());
  ASSERT_EQ(list.levels.size(), 1u);
  EXPECT_EQ(list.levels[0].id, 7);
  // Three flags gathered over all problems, so the test depends neither on the order of the
  // reports nor on whether a file is given by name or by full path.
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

TEST(LevelFile, TheValidatorNamesWhatADesignerNeedsToFixIt) {
  testing_support::TempDir dir;
  Write(dir.path() / "levels.json", R"({"levelDatas": ["a.json", "b.json", "c.json", "d.json", "e.json"]})");
  Write(dir.path() / "a.json", kGood);
  Write(dir.path() / "b.json", kGood);  // ID 7 again
  Write(dir.path() / "c.json", "{\n  \"format\": 1, \"ID\": 2,\n  \"roads\": [,]\n}");
  // The same key twice in one object is legal to many JSON readers, which keep one of the values
  // without a word. The validator must name it instead.
  Write(dir.path() / "d.json", R"({"format": 1, "ID": 5, "ID": 77, "roads": [{"kind": "ending", "finish": [0,0,5], "width": 4}]})");
  // Makes a second usable level from kGood with ID 8 and a named first piece. Both positions are
  // searched for in the unchanged kGood, which works because "ID": 7 and "ID": 8 are equally long,
  // so the first replacement does not shift the place of the second.
  Write(dir.path() / "e.json", std::string(kGood).replace(std::string(kGood).find("\"ID\": 7"), 7, "\"ID\": 8")
                                   .replace(std::string(kGood).find("{\"kind\": \"spline\""), 17,
                                            R"({"kind": "spline", "name": "run-up")"));
  std::ostringstream out;
  // One problem each for b, c and d; a and e are in order. The summary line checked further down
  // gives the same count.
  EXPECT_EQ(content::ValidateLevelDirectory(dir.path(), out), 3);
  const std::string text = out.str();
  // Returns the whole line around the first match, so a check can tie a file name to its message.
  // When the match is on the first line rfind gives npos, and adding 1 wraps it to 0, the start of
  // the text.
  const auto lineWith = [&](const std::string& words) {
    const std::size_t at = text.find(words);
    if (at == std::string::npos) return std::string("(none)");
    const std::size_t begin = text.rfind('\n', at) + 1;
    return text.substr(begin, text.find('\n', at) - begin);
  };
  EXPECT_NE(lineWith("b.json: /ID: ").find("ID 7 is already the ID of a.json"), std::string::npos) << text;
  // Said once, in plain words: where, then what.
  EXPECT_NE(text.find("c.json: not valid JSON at line 3, column 13: unexpected ','; expected '[', '{', or a literal\n"),
            std::string::npos) << text;
  // The JSON library puts its own exception name and the words "parse error" in front of its
  // messages. Neither may reach the designer.
  EXPECT_EQ(text.find("json.exception"), std::string::npos) << text;
  EXPECT_EQ(text.find("parse error"), std::string::npos) << text;
  EXPECT_NE(lineWith("d.json: /ID: ").find("is given twice in one object"), std::string::npos) << text;
  EXPECT_NE(text.find("3 problems in 3 of 5 levels ("), std::string::npos) << text;

  // An unknown piece name is answered with the names there are.
  const auto problems = Problems(TwoPieces(R"([{"kind": "scenery", "elements": [{"kind": "prop", "piece": "strait",
      "distance": 1, "settings": {"look": "rock"}}]}])"));
  EXPECT_TRUE(Has(problems, "/managers/0/elements/0/piece",
                  "no road piece is named \"strait\" (named: \"straight\"; or give a piece's index, 0 to 1)"));
}

// Goes through a file and LoadLevelFile, because json::parse, which the Parse helper uses, accepts
// a repeated key and keeps the last value. By then nothing would be left to report.
TEST(LevelFile, ARepeatedKeyRefusesTheFileWhereverItIs) {
  testing_support::TempDir dir;
  const struct {
    const char* text;
    const char* pointer;
  } cases[] = {
      {R"({"format": 1, "ID": 5, "ID": 77, "roads": []})", "/ID"},
      {R"({"format": 1, "ID": 5, "roads": [{"kind": "ending"}, {"kind": "ending", "width": 4, "width": 6}]})",
       "/roads/1/width"},
      {R"({"format": 1, "ID": 5, "roads": [[1, 2, {"a": {"b": 1, "b": 2}}]]})", "/roads/0/2/a/b"},
  };
  for (const auto& c : cases) {
    Write(dir.path() / "level.json", c.text);
    const content::LevelParse parsed = content::LoadLevelFile(dir.path() / "level.json");
    EXPECT_FALSE(parsed.level) << c.text;
    // The first text also has an empty road list, which is a fault by itself, yet one problem is
    // expected: a repeated key ends the check before the contents are looked at.
    ASSERT_EQ(parsed.problems.size(), 1u) << c.text;
    EXPECT_EQ(parsed.problems[0].pointer, c.pointer) << parsed.problems[0].ToString();
    EXPECT_NE(parsed.problems[0].reason.find("is given twice in one object"), std::string::npos);
  }
  // The same key in two objects is no repeat.
  std::string error;
  EXPECT_TRUE(content::ParseJsonText(R"({"a": {"width": 1}, "b": {"width": 1}, "c": [{"width": 1}, {"width": 2}]})", error))
      << error;
}

// Runs over the real content folder, so an edit to a shipped level can fail here. Warnings count
// as failures too, although they would not keep a level from loading.
TEST(LevelFile, ShippedLevelsAreValid) {
  std::ostringstream out;
  EXPECT_EQ(content::ValidateLevelDirectory(content::ContentDirectory() / "levels", out), 0) << out.str();
  EXPECT_EQ(out.str().find("warning"), std::string::npos) << out.str();
  // Each level is listed with its length and what it holds.
  EXPECT_NE(out.str().find("level_03.json: ID 3 \"Crate Yard\", "), std::string::npos) << out.str();
  // The numbers in brackets add up to the total, 7 + 3 + 1 + 5 = 16. Adding or removing an element
  // or a road piece in level_03.json means changing this line as well.
  EXPECT_NE(out.str().find(" m of road in 6 piece(s), 16 element(s) (enemies 7, evolveTurrets 3, gates 1, obstacles 5), "), std::string::npos) << out.str();
  const content::LevelList list = content::LoadLevelList(content::ContentDirectory() / "levels");
  EXPECT_GE(list.levels.size(), 3u);
  EXPECT_TRUE(list.testLevel.has_value());
}

TEST_F(LevelBuilderTest, ElementsArePlacedOnTheLaidRoad) {
  content::ManagerKind kind;
  // This kind does have builders: the manager becomes an object under the level's root, and each
  // post a bare object under the parent it is handed. The level builder has to supply the
  // placement, which is what the test measures.
  kind.name = "testPosts";
  kind.build = [](engine::Scene& s, engine::SceneObject* root, const content::ManagerDesc&) {
    return s.CreateObject("Posts", root)->AddComponent<PlainManager>();
  };
  kind.elements.push_back({"post", {}, [](engine::Scene& s, engine::SceneObject* parent, const content::ElementDesc&) {
                             return s.CreateObject("post", parent);
                           }});
  // Registered before the text is parsed, which looks the kind up, and kept to the end of the
  // test, past the spawn that calls its builders.
  ScopedKind scoped(kind);
  // A bend, then a straight that starts wherever the bend ends: a post 10 m along the straight
  // stands 10 m past the bend's end, whatever the bend's arc length.
  const auto parsed = Parse(R"({"ID": 3, "roads": [
      {"kind": "spline", "name": "bend", "points": [{"position": [0,0,0], "width": 4}, {"position": [2,0,10], "width": 4},
                                                    {"position": [8,0,18], "width": 4}]},
      {"kind": "spline", "name": "straight", "type": "linear",
       "points": [{"position": [0,0,0], "width": 4}, {"position": [0,0,20], "width": 4}]}],
      "managers": [{"kind": "testPosts", "elements": [
        {"kind": "post", "piece": "straight", "distance": 10, "offset": 0.9, "width": 2},
        {"kind": "post", "piece": 0, "distance": 0},
        {"kind": "post", "levelDistance": 5}]}]})");
  ASSERT_TRUE(parsed.level) << (parsed.problems.empty() ? "" : parsed.problems[0].ToString());
  // Created like the level manager does: under its object (here away from the origin), at the origin.
  auto* owner = scene.CreateObject("LevelManager");
  // Moves the parent 50 m aside to tell world placement from local. Were the level placed relative
  // to its parent, the last check of this test would find the road starting at x = 50 and not at
  // 0.
  owner->transform().SetPosition({50.f, 0.f, 0.f});
  game::RunnerLevel* level =
      engine::Spawn(content::MakeLevelTemplate(*parsed.level), owner, engine::vec3(0.f), engine::Identity());
  ASSERT_NE(level, nullptr);
  const auto placements = level->sceneObject().GetComponentsInChildren<game::RunnerLevelObjectTransform>(true);
  // The placements come in the order of the file: first the post on the straight, then the one at
  // the start of the bend, then the one given by level distance. The indices below rely on it.
  ASSERT_EQ(placements.size(), 3u);
  game::RoadManager& roads = *level->roadManager;
  float bendStart = 0.f, bendEnd = 0.f;
  // The bend is a curve, so its length is not written in the test but asked of the road. The two
  // checks that follow compare it with the parser's figure and make sure it is a real length of
  // more than 20 m.
  roads.GetStartEndDistanceForRoad(roads.Roads[0], bendStart, bendEnd);
  EXPECT_NEAR(bendEnd, parsed.level->roads[0].length, 1e-3f);  // the file's length is the game's
  EXPECT_GT(bendEnd, 20.f);
  EXPECT_NEAR(placements[0]->RoadDistance(), bendEnd + 10.f, 1e-3f);
  EXPECT_FLOAT_EQ(placements[1]->RoadDistance(), 0.f);
  EXPECT_FLOAT_EQ(placements[2]->RoadDistance(), 5.f);
  // Offset 0.9 is kept inside the road by the 2 m width: 0.5, i.e. 1 m right of the centre line.
  EXPECT_FLOAT_EQ(placements[0]->RoadOffset(), 0.5f);
  const game::RoadBase::RoadPoint on = roads.GetRoadPoint(bendEnd + 10.f, 0.5f);
  EXPECT_LT(glm::distance(placements[0]->transform().Position(), on.Position()), 1e-3f);
  // The road is 4 m wide, so offset 1 is its edge, 2 m from the centre, and offset 0.5 lies 1 m
  // out.
  EXPECT_NEAR(glm::distance(on.Position(), roads.GetRoadPoint(bendEnd + 10.f, 0.f).Position()), 1.f, 1e-3f);
  EXPECT_NEAR(glm::dot(placements[0]->transform().Forward(), on.Forward()), -1.f, 1e-4f);  // faces the runner
  EXPECT_NEAR(roads.GetRoadPoint(0.f, 0.f).Position().x, 0.f, 1e-4f);
}

// The ending strip as drawn, in world space: its mesh's triangles projected on the ground.
std::vector<std::array<glm::vec2, 3>> StripTriangles(game::EndingAreaBase& ending) {
  // Reads the mesh that is drawn and not the road's own figures, so the test can notice when the
  // two disagree.
  std::vector<std::array<glm::vec2, 3>> triangles;
  for (auto* renderer : ending.sceneObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::MeshData& mesh = renderer->GetMesh()->Data();
    // Three indices make one triangle. The bound i + 2 stops before an incomplete group at the
    // end.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      std::array<glm::vec2, 3> t;
      for (int k = 0; k < 3; ++k) {
        // Takes each corner to world space through its own renderer's transform and then drops the
        // height, so the strip can be compared with road points as a flat shape.
        const engine::vec3 p = renderer->transform().TransformPoint(mesh.positions[mesh.indices[i + k]]);
        t[k] = {p.x, p.z};
      }
      triangles.push_back(t);
    }
  }
  return triangles;
}

// Looks at which side of each edge the point lies on and calls it inside unless the sides
// disagree, so either winding works and an edge counts as inside. For (0,0), (1,0), (0,1) the
// point (0.25,0.25) gives 0.25, 0.5 and 0.25, inside; the point (1,1) gives 1, -1 and 1, outside.
bool Inside(const std::array<glm::vec2, 3>& t, const glm::vec2& p) {
  const auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  const float d1 = side(t[0], t[1], p), d2 = side(t[1], t[2], p), d3 = side(t[2], t[0], p);
  const bool anyNegative = d1 < 0 || d2 < 0 || d3 < 0, anyPositive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(anyNegative && anyPositive);
}

// The level's decoration, scattered along its road as the gameplay controller does it.
game::EnvironmentManager* ScatterDecoration(engine::Scene& scene, const content::LevelDesc& desc, game::RoadManager& roads) {
  // The fields have to be set before Initialize and GenerateEnvironmentAssets run, and the roads
  // must already be laid, since the assets are scattered along them. The manager is an object of
  // its own in the scene and not part of the level, so the caller destroys it separately.
  auto* environment = scene.CreateObject("Environment")->AddComponent<game::EnvironmentManager>();
  environment->environmentAssetTemplates = content::EnvironmentTemplates(desc.environment);
  // The cast carries the number over unchanged, so the description's placement values and the
  // manager's enumerators have to stay in the same order.
  environment->placement = static_cast<game::EnvironmentManager::Placement>(desc.environment.placement);
  environment->forwardInterval = desc.environment.forwardInterval;
  environment->sideDistance = desc.environment.sideDistance;
  environment->sideDistanceRandomness = desc.environment.sideDistanceRandomness;
  environment->forwardIntervalRandomness = desc.environment.forwardIntervalRandomness;
  environment->Initialize();
  environment->GenerateEnvironmentAssets(roads);
  return environment;
}

TEST_F(LevelBuilderTest, TheEndingStripNarrowsWithItsRoadAndDecorationStaysOffIt) {
  const content::LevelList list = content::LoadLevelList(content::ContentDirectory() / "levels");
  // The levels are picked by the name they carry in their files, so renaming one fails at the null
  // check below and does not quietly drop it from the test.
  for (const std::string name : {"First Steps", "Crate Yard"}) {
    const content::LevelDesc* desc = nullptr;
    for (const auto& l : list.levels)
      if (l.name == name) desc = &l;
    ASSERT_NE(desc, nullptr) << name;
    game::RunnerLevel* level = engine::Spawn(content::MakeLevelTemplate(*desc), nullptr);
    // The level has to be initialised before its road is asked for distances and points.
    level->Initialize();
    game::RoadManager& roads = *level->roadManager;
    game::EndingAreaBase* ending = roads.EndingRoad();
    ASSERT_NE(ending, nullptr);
    const auto strip = StripTriangles(*ending);
    ASSERT_FALSE(strip.empty());
    float start = 0.f, end = 0.f;
    roads.GetStartEndDistanceForRoad(ending, start, end);
    // Drawn where the runner can go: a point just inside the road's edge is on the strip, one just
    // outside it is not, all along the area.
    for (float t : {0.05f, 0.5f, 0.9f}) {
      // Turns the fraction into a distance along the whole road, since GetRoadPoint counts from
      // the start of the level. On an area from 100 m to 120 m, 0.5 would give 110 m.
      const float d = start + (end - start) * t;
      const auto p = roads.GetRoadPoint(d, 0.f);
      for (float side : {-1.f, 1.f}) {
        // Gives a ground point measured from the road's edge on one side: negative values lie on
        // the road, positive ones beyond it. The width is taken at this very distance, so the test
        // follows the narrowing. With a width of 4 m, -0.05 is 1.95 m from the centre.
        const auto at = [&](float fromEdge) {
          const engine::vec3 q = p.Position() + p.Right() * side * (p.RoadWidth() * 0.5f + fromEdge);
          return glm::vec2(q.x, q.z);
        };
        const auto onStrip = [&](glm::vec2 q) {
          return std::any_of(strip.begin(), strip.end(), [&](const auto& tri) { return Inside(tri, q); });
        };
        EXPECT_TRUE(onStrip(at(-0.05f))) << name << " at " << t;
        EXPECT_FALSE(onStrip(at(0.05f))) << name << " at " << t;
      }
    }
    // The decoration, as the gameplay controller scatters it, keeps clear of the strip.
    game::EnvironmentManager* environment = ScatterDecoration(scene, *desc, roads);
    // Counts the decorations that stand level with the ending area. Without it the test would also
    // pass when nothing had been placed there at all.
    int besideTheEnding = 0;
    for (const auto& asset : environment->EnvironmentAssets()) {
      const engine::vec3 p = asset.Get()->transform().Position();
      for (const auto& tri : strip) EXPECT_FALSE(Inside(tri, {p.x, p.z})) << name << " decoration at " << p.x << ", " << p.z;
      const auto entry = ending->GetEntryPoint();
      // The distance past the area's entry, measured along the entry's heading. Between 0 and the
      // length of the area, the decoration stands beside the ending and adds 1 to the count.
      const float along = glm::dot(p - entry.Position(), entry.Forward());
      besideTheEnding += along > 0.f && along < end - start;
    }
    EXPECT_GT(besideTheEnding, 0) << name;
    // Both are removed at once and not left for the fixture, so the next level in the loop starts
    // without the objects of this one.
    scene.DestroyNow(&environment->sceneObject());
    scene.DestroyNow(&level->sceneObject());
  }
}

// Decoration is scenery: on any shipped level, bends and the narrowing ending included, none of it
// stands on the road or so close to its edge that it reads as something to steer round.
TEST_F(LevelBuilderTest, NoShippedLevelsDecorationStandsOnItsRoad) {
  constexpr float kClearance = 2.f;  // metres beyond the edge: a tree crown's half size (0.9 m) and as much again
  const content::LevelList list = content::LoadLevelList(content::ContentDirectory() / "levels");
  // An empty list would let the loop below pass without having looked at anything.
  ASSERT_FALSE(list.levels.empty());
  for (const content::LevelDesc& desc : list.levels) {
    game::RunnerLevel* level = engine::Spawn(content::MakeLevelTemplate(desc), nullptr);
    level->Initialize();
    game::RoadManager& roads = *level->roadManager;
    game::EnvironmentManager* environment = ScatterDecoration(scene, desc, roads);
    const float total = roads.TotalRoadLength();
    for (const auto& asset : environment->EnvironmentAssets()) {
      const engine::vec3 at = asset.Get()->transform().Position();
      // Starts at the largest float so that the first sample replaces it, and then keeps the
      // smallest distance over the whole road. Checking all of it matters at bends, where a later
      // stretch can come close to decoration placed for an earlier one.
      float nearest = std::numeric_limits<float>::max();
      // Samples the centre line every 0.25 m and takes off half the width there. A tree 5 m from
      // the centre of a 6 m road has 2 m of clearance and just passes; a negative result would
      // mean it stands on the road.
      for (float d = 0.f; d <= total; d += 0.25f) {
        const auto p = roads.GetRoadPoint(d, 0.f);
        const engine::vec3 to = at - p.Position();
        nearest = std::min(nearest, std::hypot(to.x, to.z) - p.RoadWidth() * 0.5f);
      }
      EXPECT_GE(nearest, kClearance) << desc.name << ": decoration at " << at.x << ", " << at.z;
    }
    scene.DestroyNow(&environment->sceneObject());
    scene.DestroyNow(&level->sceneObject());
  }
}

TEST_F(LevelBuilderTest, TheEndingFollowsThePieceBeforeItWhenThatIsRebuilt) {
  const auto parsed = Parse(R"({"ID": 3, "roads": [
      {"kind": "spline", "type": "linear", "points": [{"position": [0,0,0], "width": 4}, {"position": [0,0,20], "width": 4}]},
      {"kind": "ending", "finish": [0,0,10], "width": 4}]})");
  ASSERT_TRUE(parsed.level);
  game::RunnerLevel* level = engine::Spawn(content::MakeLevelTemplate(*parsed.level), nullptr);
  level->Initialize();
  game::RoadManager& roads = *level->roadManager;
  game::EndingAreaBase* ending = roads.EndingRoad();
  // This read has to come before the change. It fills the ending's cache while the road still runs
  // along +z, so a cache that is not renewed would show up in the checks after the rebuild.
  EXPECT_NEAR(ending->GetPoint(5.f, 0.f).Forward().z, 1.f, 1e-5f);  // read once: cached
  // The straight now turns to run along +x and is rebuilt: the ending is laid at its new exit.
  auto* spline = roads.Roads[0]->sceneObject().GetComponent<engine::Spline>();
  // Point 1 moves from 20 m ahead to 30 m along +x, so the first piece changes both its heading
  // and its length.
  spline->SetPointPosition(1, {30.f, 0.f, 0.f});
  roads.Roads[0]->RoadRebuild();
  // Offset 1 is the edge on the right. The first piece now ends at x = 30, so 5 m into the ending
  // is x = 35 and its far end is x = 40, which is also the new length of the road, 30 + 10.
  const auto p = ending->GetPoint(5.f, 1.f);
  EXPECT_NEAR(p.Forward().x, 1.f, 1e-4f);
  EXPECT_NEAR(p.Position().x, 35.f, 1e-3f);
  EXPECT_NEAR(p.Position().z, -1.f, 1e-3f);  // right of +x is -z; half of the 2 m width there
  EXPECT_NEAR(ending->GetPoint(10.f, 0.f).Position().x, 40.f, 1e-3f);
  EXPECT_NEAR(roads.TotalRoadLength(), 40.f, 1e-3f);
}

TEST(ContentFolder, MissingOrEmptyIsAClearErrorNotAGame) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  // Copied into a string at once, because the pointer that getenv returns may no longer hold the
  // old value after setenv.
  const std::string previous = std::getenv("DR_CONTENT_DIR") ? std::getenv("DR_CONTENT_DIR") : "";
  // A variable that was set but empty comes back as unset, which makes no difference, as an empty
  // override counts as unset. The call stands at the end of the test, so the checks before it use
  // EXPECT: a failing ASSERT would return first and leave the variable changed for later tests.
  const auto restore = [&] {
    if (previous.empty())
      unsetenv("DR_CONTENT_DIR");
    else
      setenv("DR_CONTENT_DIR", previous.c_str(), 1);
  };
  setenv("DR_CONTENT_DIR", (dir.path() / "no-such-folder").c_str(), 1);
  // A returned value is the status to exit with, here 1 for the missing folder. An empty result,
  // as for the empty folder below, means there is nothing to stop for at this stage.
  const std::optional<int> status = content::RunTool(content::LaunchSettings{});
  EXPECT_EQ(status, std::optional<int>(1));
  // One line and no more: the missing folder must not be followed by further errors that stem from
  // it.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("no-such-folder, which does not exist", engine::LogLevel::Error));

  // An empty folder passes that check, but holds no level to play: the scene is refused.
  setenv("DR_CONTENT_DIR", dir.path().c_str(), 1);
  EXPECT_EQ(content::RunTool(content::LaunchSettings{}), std::nullopt);
  engine::Scene scene;
  EXPECT_FALSE(content::BuildMainScene(scene, engine::AppOptions{}, content::LaunchSettings{}));
  EXPECT_TRUE(log.Contains("no playable level in", engine::LogLevel::Error));
  restore();
}

TEST(LevelFile, TheDesignersExampleIsAValidLevel) {
  // Reads the example out of the designers' guide itself, so the guide cannot drift away from what
  // the parser accepts.
  std::ifstream in(content::ContentDirectory() / "levels" / "README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const std::size_t begin = readme.find("```json\n");
  ASSERT_NE(begin, std::string::npos);
  // The opening fence with its line break is 8 characters long, so the search for the closing one
  // starts after it and does not find the opening again. Only the first JSON block of the guide is
  // checked.
  const std::size_t end = readme.find("```", begin + 8);
  ASSERT_NE(end, std::string::npos);
  const auto parsed = content::ParseLevel(json::parse(readme.substr(begin + 8, end - begin - 8)), "README.md");
  ASSERT_TRUE(parsed.level) << parsed.problems[0].ToString();
  EXPECT_EQ(parsed.level->ElementCount(), 3u);
  EXPECT_EQ(parsed.level->managers[0].elements[0].piece, 0);
  // In the parsed description -1 marks an element that names no piece and is placed by its
  // distance along the whole level. A file cannot give -1 itself, as the placement cases show.
  EXPECT_EQ(parsed.level->managers[0].elements[2].piece, -1);
}

TEST(LevelFile, TheValidatorGivesEachLevelsDurationAtTheRunnersSpeed) {
  testing_support::TempDir dir;
  Write(dir.path() / "levels.json", R"({"levelDatas": ["a.json"]})");
  Write(dir.path() / "a.json", kGood);  // 20 m of road and a 10 m ending area
  std::ostringstream timed, plain;
  // With a speed given, the level's line ends with the time it takes: 30 m at 6 m/s is 5.0 s.
  EXPECT_EQ(content::ValidateLevelDirectory(dir.path(), timed, 6.f), 0) << timed.str();
  EXPECT_NE(timed.str().find("a.json: ID 7, 30.0 m of road"), std::string::npos) << timed.str();
  EXPECT_NE(timed.str().find(", 5.0 s at 6.0 m/s\n"), std::string::npos) << timed.str();
  // Without a speed the validator has nothing to divide by, so the line has to leave the time out
  // altogether.
  EXPECT_EQ(content::ValidateLevelDirectory(dir.path(), plain), 0);
  EXPECT_EQ(plain.str().find(" m/s"), std::string::npos) << plain.str();
}
