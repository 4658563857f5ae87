#pragma once
// A level file (content/data/levels/*.json) read into a description, with every problem reported
// as file, JSON pointer and reason. content/data/levels/README.md is the designer's description of
// the format; in short:
//
//   { "format": 1, "ID": 1, "name": "Meadow", "comment": "any object may carry a comment",
//     "roads": [ { "kind": "spline", "name": "bend", "type": "smooth", "points": [ {"position": [0,0,0], "width": 6}, ... ] },
//                { "kind": "preEnding", "points": [...], "settings": {...} },
//                { "kind": "ending", "finish": [0,0,20], "width": 6 } ],
//     "environment": { "placement": "both", "forwardInterval": 8, "sideDistance": 2, "assets": ["tree"] },
//     "managers": [ { "kind": "<manager kind>", "enabled": true, "settings": {...},
//                     "elements": [ { "kind": "...", "piece": "bend", "distance": 30, "offset": 0, "width": 2,
//                                     "length": 1, "lookForward": false, "settings": {...} } ] } ] }
//
// Road pieces are authored in their own local space, starting at their origin; the road manager lays
// them end to end. An element stands on a piece ("piece": its name or index, "distance": metres
// along it) or at a level-wide distance ("levelDistance"). Manager and element kinds, with their
// settings, come from LevelKinds (one table entry adds a kind).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/load/JsonReader.h"
#include "engine/spline/SplineCurve.h"
#include "engine/spline/SplineTypes.h"

namespace content {

struct RoadPieceDesc {
  enum class Kind { Spline, PreEnding, Ending };
  Kind kind = Kind::Spline;
  engine::SplineType type = engine::SplineType::Smooth;
  std::vector<engine::SplinePoint> points;  // spline and pre-ending pieces
  engine::vec3 start{0.f}, finish{0.f, 0.f, 10.f};  // ending area
  float width = 6.f;                                // ending area
  std::string name;                                 // optional, for elements to refer to
  float length = 0.f;                               // metres along the piece's centre line
  nlohmann::json settings = nlohmann::json::object();
  std::shared_ptr<const engine::SplineCurve> curve;  // spline and pre-ending pieces, in the piece's space

  float WidthAt(float distance) const;  // the road's width `distance` metres along the piece
};

struct ElementDesc {
  std::string kind;
  int piece = -1;        // index into the level's roads; -1: `distance` is level-wide
  float distance = 0.f;  // metres along the piece (or the whole road)
  float offset = 0.f;
  float width = 1.f;
  float length = 1.f;
  bool lookForward = false;
  nlohmann::json settings = nlohmann::json::object();
};

struct ManagerDesc {
  std::string kind;
  bool enabled = true;
  nlohmann::json settings = nlohmann::json::object();  // every setting of the kind, defaults filled in
  std::vector<ElementDesc> elements;
};

struct EnvironmentDesc {
  bool present = false;
  int placement = 3;  // 1 left, 2 right, 3 both
  float forwardInterval = 8.f;
  float sideDistance = 2.f;
  float heightMin = 0.f;
  float heightMax = 0.f;
  float forwardIntervalRandomness = 0.f;
  float sideDistanceRandomness = 0.f;
  std::vector<std::string> assets;
};

struct LevelDesc {
  int id = 0;
  std::string name;
  std::string file;
  std::vector<RoadPieceDesc> roads;
  EnvironmentDesc environment;
  std::vector<ManagerDesc> managers;  // in file order

  float Length() const;                 // the whole road, metres
  std::size_t ElementCount() const;
  // What building the level and its decoration makes: pieces, elements and decorations.
  std::size_t ObjectCount() const;
};

// The level format this game reads; a file states its own in "format".
constexpr int kLevelFormat = 1;
// Building grows with the number of things in a level; beyond this a level is refused (see README).
constexpr std::size_t kMaxLevelObjects = 5000;

// A road piece holds at most this many control points: the curve, its tables and the road mesh grow
// with them.
constexpr std::size_t kMaxPiecePoints = 1000;
// The chase camera keeps the runner's heading, so the block grid is seen square only when the road
// enters it within this many degrees of the heading it started with.
constexpr float kMaxGridHeadingDegrees = 20.f;

struct LevelParse {
  std::optional<LevelDesc> level;  // set only when there is no problem
  std::vector<DataProblem> problems;
  std::vector<DataProblem> warnings;  // the level still plays
};

LevelParse ParseLevel(const nlohmann::json& document, const std::string& fileName);
LevelParse LoadLevelFile(const std::filesystem::path& file);

// content/data/levels/levels.json: { "levelDatas": ["level_01.json", ...], "testLevel": "...", "enableTestLevel": false }
struct LevelList {
  std::vector<LevelDesc> levels;  // the levels that loaded, in list order
  std::optional<LevelDesc> testLevel;
  bool enableTestLevel = false;
  std::vector<DataProblem> problems;  // every problem; a level with problems is left out
  std::vector<DataProblem> warnings;  // of the levels that play
};

LevelList LoadLevelList(const std::filesystem::path& directory);

// Checks levels.json and every *.json level file of `directory`; prints each level's length and
// element counts (with `runnerSpeed` in m/s: how long its road takes at that speed), then each problem
// and warning, then "N problems in M of K levels", and returns how many problems there are (warnings
// do not count).
int ValidateLevelDirectory(const std::filesystem::path& directory, std::ostream& out,
                           std::optional<float> runnerSpeed = std::nullopt);

}  // namespace content
