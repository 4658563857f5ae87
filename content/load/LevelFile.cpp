/*
 * Reads level files into LevelDesc values, checks them, and prints a summary of a whole folder.
 * ParseLevel refuses too deep a document first, then reads the roads before the managers, because
 * elements are placed by the names and lengths of the road pieces. The readers share one
 * JsonReader and mostly carry on after a problem; where a later check needs a good value, they
 * compare the problem count before and after the read. A level is handed out only when no problem
 * was recorded, while warnings travel beside it. LoadLevelList adds the rules between files, and
 * ValidateLevelDirectory also reads the files that the list does not name.
 */
#include "content/load/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "content/load/JsonFile.h"
#include "content/load/LevelKinds.h"
#include "content/templates/Decorations.h"
#include "engine/core/Log.h"
#include "engine/spline/SplineCurve.h"

namespace content {

using nlohmann::json;

namespace {

// Carries a failure to open, read or parse the file into the reader, so callers find it in the
// same list as the problems with the content. The pointer is empty unless a key was repeated.
std::optional<json> ReadJson(const std::filesystem::path& file, JsonReader& reader) {
  std::string error, pointer;
  std::optional<json> doc = ReadJsonFile(file, error, &pointer);
  if (!doc) reader.Problem(pointer, error);
  return doc;
}

// Level files are shallow; a document nested deeper than this is refused before it is read, since
// copying and comparing JSON values recurse once per level of nesting.
constexpr std::size_t kMaxNesting = 64;

// The pointer of the first value nested deeper than kMaxNesting, or none (walked without recursion).
std::optional<std::string> TooDeep(const json& doc) {
  // `value` points into the document being walked, so nothing is copied; copying is one of the
  // recursive steps that must wait until the depth is known.
  struct Entry {
    const json* value;
    std::size_t depth;
    std::string pointer;
  };
  // The last entry pushed is the first taken, so when several values lie too deep, the one
  // reported need not come first in the text.
  std::vector<Entry> stack{{&doc, 0, ""}};
  while (!stack.empty()) {
    Entry e = std::move(stack.back());
    stack.pop_back();
    // The document itself has depth 0, so a list or object at depth 64 passes and one at depth 65
    // is refused. Plain values are not pushed and do not count as a level.
    if (e.depth > kMaxNesting) return e.pointer;
    if (e.value->is_object()) {
      for (auto it = e.value->begin(); it != e.value->end(); ++it)
        if (it->is_structured()) stack.push_back({&*it, e.depth + 1, JsonReader::Child(e.pointer, it.key())});
    } else if (e.value->is_array()) {
      for (std::size_t i = 0; i < e.value->size(); ++i)
        if ((*e.value)[i].is_structured()) stack.push_back({&(*e.value)[i], e.depth + 1, JsonReader::Child(e.pointer, i)});
    }
  }
  return std::nullopt;
}

// Road geometry must stay well inside float precision and sane sizes: a piece kilometres long
// would make the decoration and the road mesh run away.
constexpr float kMaxCoordinate = 10000.f;  // metres from the piece's own origin
constexpr float kMaxWidth = 100.f;         // metres
constexpr float kMaxRoadLength = 20000.f;  // metres, the whole level

// Each axis is judged by itself, so the limit bounds a box rather than a sphere; a coordinate of
// exactly 10000 still passes.
void CheckPosition(JsonReader& r, const std::string& at, const engine::vec3& p) {
  if (std::fabs(p.x) > kMaxCoordinate || std::fabs(p.y) > kMaxCoordinate || std::fabs(p.z) > kMaxCoordinate)
    r.Problem(at, engine::Str("lies more than ", kMaxCoordinate, " m from the piece's origin"));
}

// Zero is refused and exactly 100 m accepted. Call it after a successful read only, since a failed
// one yields 0 and would be reported twice.
void CheckWidth(JsonReader& r, const std::string& at, float width) {
  if (width <= 0.f)
    r.Problem(at, engine::Str("must be positive, got ", width));
  else if (width > kMaxWidth)
    r.Problem(at, engine::Str("must be at most ", kMaxWidth, " m, got ", width));
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for non-ASCII bytes.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Pieces are laid end to end by their own frames, so each must start where its frame does.
constexpr float kOriginTolerance = 0.001f;  // metres

bool AtOrigin(const engine::vec3& p) { return glm::length(p) <= kOriginTolerance; }

// Fills `desc.points` and, once there are two of them, the curve and length that placement, width
// lookup and CheckCourse work from. A missing list, a wrong type or too many points ends the
// reading early; other problems are recorded and the rest of the list is still checked.
void ReadPoints(JsonReader& r, const json& piece, const std::string& at, RoadPieceDesc& desc) {
  const json* points = r.Member(piece, at, "points", true);
  if (!points) return;
  const std::string pointsAt = JsonReader::Child(at, "points");
  if (!points->is_array()) {
    r.Problem(pointsAt, "expected a list of control points");
    return;
  }
  // No return here: the fields of a single point are still worth checking, and the curve below is
  // built only from two points up.
  if (points->size() < 2) r.Problem(pointsAt, engine::Str("needs at least 2 control points, got ", points->size()));
  if (points->size() > kMaxPiecePoints) {
    r.Problem(pointsAt, engine::Str("has ", points->size(), " control points; a piece holds at most ", kMaxPiecePoints,
                                    " (split it into pieces)"));
    // Leaving here keeps an oversized list from costing the work per point and the building of a
    // curve.
    return;
  }
  for (std::size_t i = 0; i < points->size(); ++i) {
    const std::string pAt = JsonReader::Child(pointsAt, i);
    const json& p = (*points)[i];
    if (!r.IsObject(p, pAt)) continue;
    r.NoUnknownKeys(p, pAt, {"position", "width"});
    engine::SplinePoint sp;
    // An unchanged count after Vec3 and CheckPosition means the position was read and is within
    // the limits; only then is the origin test made, so one bad position is not reported twice.
    const std::size_t beforePosition = r.Problems().size();
    sp.position = r.Vec3(p, pAt, "position", std::nullopt);
    CheckPosition(r, JsonReader::Child(pAt, "position"), sp.position);
    if (i == 0 && r.Problems().size() == beforePosition && !AtOrigin(sp.position))
      r.Problem(JsonReader::Child(pAt, "position"),
                "the first point must be the piece's origin [0, 0, 0] (pieces are laid end to end from there)");
    // A failed width read returns 0, which CheckWidth would report again as not positive.
    const std::size_t before = r.Problems().size();
    sp.size = r.Number(p, pAt, "width", std::nullopt);
    if (r.Problems().size() == before) CheckWidth(r, JsonReader::Child(pAt, "width"), sp.size);
    // The point is kept even if a field was faulty. The recorded problem already bars the level,
    // and a curve with a length lets later checks run in the same pass.
    desc.points.push_back(sp);
  }
  // The kept points are counted, not the list entries, because entries that are no objects were
  // skipped above.
  if (desc.points.size() >= 2) {
    std::vector<engine::vec3> positions;
    std::vector<float> sizes;
    for (const auto& sp : desc.points) {
      positions.push_back(sp.position);
      sizes.push_back(sp.size);
    }
    // The same curve and sampling as the road piece's spline, so distances here match the game's.
    auto curve = std::make_shared<engine::SplineCurve>();
    curve->Build(positions, sizes, desc.type, 0.25f);
    desc.length = static_cast<float>(curve->Length());
    desc.curve = std::move(curve);
    // Two or more points can still coincide; under 1 cm the piece has no usable direction.
    if (desc.length < 0.01f) r.Problem(pointsAt, "the control points all lie in one place (the piece has no length)");
  }
}

// Which way a piece runs `distance` metres along it, in its own space (unit length).
engine::vec3 LocalDirection(const RoadPieceDesc& piece, float distance) {
  // An ending has no curve and runs straight from start to finish, which must differ, as a zero
  // vector cannot be normalized. The other kinds need their curve built before this is called.
  if (piece.kind == RoadPieceDesc::Kind::Ending) return glm::normalize(piece.finish - piece.start);
  return glm::normalize(piece.curve->DirectionAt(piece.curve->DistanceToParam(distance)));
}

// Degrees a direction turns from the road's starting heading (+z), seen from above.
float HeadingDegrees(const engine::vec3& direction) {
  // The absolute x makes left and right turns count alike, and height is ignored. The result lies
  // in [0, 180]: (1, 0, 1) and (-1, 0, 1) both give 45, and (0, 0, -1) gives 180.
  return glm::degrees(std::atan2(std::fabs(direction.x), direction.z));
}

// Follows the road as the road manager lays it (each piece turned to the way the one before it
// leaves). The chase camera keeps the runner's starting heading, so a road that turns back toward
// it is refused, and a block grid entered at a slant is warned about.
void CheckCourse(JsonReader& r, const LevelDesc& level) {
  constexpr float kSampleStep = 0.5f;  // metres
  // The turn that takes the current piece's own space into the level's. Positions are not tracked,
  // since the checks here concern directions alone.
  engine::quat laid = engine::Identity();
  for (std::size_t i = 0; i < level.roads.size(); ++i) {
    const RoadPieceDesc& piece = level.roads[i];
    const std::string at = JsonReader::Child("/roads", i);
    // The test is made in the piece's own space, before any turn, and refuses a finish level with
    // the start as well as one behind it.
    if (piece.kind == RoadPieceDesc::Kind::Ending && piece.finish.z - piece.start.z <= 0.f) {
      r.Problem(JsonReader::Child(at, "finish"), engine::Str("lies behind the area's start (z ", piece.finish.z,
                                                             "); the area runs ahead, toward +z"));
      return;
    }
    if (piece.kind == RoadPieceDesc::Kind::PreEnding) {
      // The heading is taken where the grid is entered: the piece's direction at distance 0,
      // turned by what the pieces before it add up to.
      const float heading = HeadingDegrees(laid * LocalDirection(piece, 0.f));
      if (heading > kMaxGridHeadingDegrees)
        r.Warning(at, engine::Str("the road enters the block grid ", std::lround(heading),
                                  " degrees off its starting heading; the chase camera keeps that heading, so the "
                                  "grid is seen at a slant (bring the road back within ",
                                  kMaxGridHeadingDegrees, " degrees before it)"));
    }
    // std::min makes the last sample fall exactly on the end of the piece: for 1.2 m the samples
    // are 0, 0.5, 1 and 1.2. The loop has no condition in its header because the end itself must
    // be tested before the break below.
    for (float d = 0.f;; d = std::min(d + kSampleStep, piece.length)) {
      const engine::vec3 world = laid * LocalDirection(piece, d);
      // Compared with a little slack, so a road running exactly sideways, at 90 degrees, is not
      // refused over rounding.
      if (world.z < -1e-3f) {
        r.Problem(at, engine::Str("runs backwards ", std::lround(d), " m along it: the road there turns ",
                                  std::lround(HeadingDegrees(world)),
                                  " degrees from its starting heading, more than 90, toward where the runner came from"));
        // One report is enough: the pieces that follow are turned by this one and would mostly
        // repeat the same fault.
        return;
      }
      if (d >= piece.length) break;
    }
    // The next piece starts in the direction this one leaves. Two pieces that each bend 50 degrees
    // to the same side therefore end at 100 degrees and are refused, though neither is too sharp
    // alone.
    laid = engine::LookRotation(laid * LocalDirection(piece, piece.length));
  }
}

// Reads the pieces one by one, then judges the road as a whole. A piece with faults is still
// appended, so the managers read later can look up its name and length; an entry that is no object
// is dropped, which shifts the indexes after it, but its problem already bars the level.
void ReadRoads(JsonReader& r, const json& doc, LevelDesc& level) {
  const std::size_t before = r.Problems().size();
  const json* roads = r.Member(doc, "", "roads", true);
  if (!roads) return;
  if (!roads->is_array() || roads->empty()) {
    r.Problem("/roads", "expected a non-empty list of road pieces");
    return;
  }
  int endings = 0, preEndings = 0;
  std::map<std::string, std::size_t> names;
  for (std::size_t i = 0; i < roads->size(); ++i) {
    const std::string at = JsonReader::Child("/roads", i);
    const json& piece = (*roads)[i];
    if (!r.IsObject(piece, at)) continue;
    RoadPieceDesc desc;
    const std::string kind = r.Text(piece, at, "kind", std::nullopt);
    desc.name = r.Text(piece, at, "name", std::string());
    // emplace leaves the first entry in place when the name is taken, so the lookup in the message
    // gives the earlier piece: "bend" at 0 and again at 3 is reported at /roads/3/name and points
    // to /roads/0. Pieces without a name are exempt.
    if (!desc.name.empty() && !names.emplace(desc.name, i).second)
      r.Problem(JsonReader::Child(at, "name"), engine::Str("\"", desc.name, "\" is already the name of /roads/",
                                                           names[desc.name]));
    if (kind == "spline" || kind == "preEnding") {
      // Both kinds are laid along control points and share their fields; they part only at the
      // settings and in the checks on the course.
      desc.kind = kind == "spline" ? RoadPieceDesc::Kind::Spline : RoadPieceDesc::Kind::PreEnding;
      r.NoUnknownKeys(piece, at, {"kind", "name", "type", "points", "settings"});
      const std::string type = r.Text(piece, at, "type", std::string("smooth"));
      if (type == "linear")
        desc.type = engine::SplineType::Linear;
      else if (type != "smooth")
        r.Problem(JsonReader::Child(at, "type"), "expected \"smooth\" or \"linear\", got \"" + type + "\"");
      ReadPoints(r, piece, at, desc);
      preEndings += desc.kind == RoadPieceDesc::Kind::PreEnding;
    } else if (kind == "ending") {
      desc.kind = RoadPieceDesc::Kind::Ending;
      r.NoUnknownKeys(piece, at, {"kind", "name", "start", "finish", "width", "settings"});
      const std::size_t beforeStart = r.Problems().size();
      desc.start = r.Vec3(piece, at, "start", engine::vec3(0.f));
      if (r.Problems().size() == beforeStart && !AtOrigin(desc.start))
        r.Problem(JsonReader::Child(at, "start"), "must be the piece's origin [0, 0, 0] (or be left out)");
      desc.finish = r.Vec3(piece, at, "finish", std::nullopt);
      CheckPosition(r, JsonReader::Child(at, "finish"), desc.finish);
      const std::size_t before = r.Problems().size();
      desc.width = r.Number(piece, at, "width", std::nullopt);
      if (r.Problems().size() == before) CheckWidth(r, JsonReader::Child(at, "width"), desc.width);
      desc.length = glm::length(desc.finish - desc.start);
      if (desc.length < 0.01f) r.Problem(at, "start and finish are in one place");
      // Compared with the size of the JSON list, not of `level.roads`, so the result does not
      // depend on entries that were skipped.
      if (i + 1 != roads->size()) r.Problem(at, "the ending area must be the last road piece");
      ++endings;
    } else if (!kind.empty()) {
      r.Problem(JsonReader::Child(at, "kind"), "unknown road kind \"" + kind + "\" (spline, preEnding or ending)");
    }
    if (desc.kind == RoadPieceDesc::Kind::PreEnding) {
      // The grid's rows, blocks and money come from the tuning: the piece takes no setting (but a
      // comment), so a setting meant to change it is refused rather than silently ignored.
      desc.settings = ReadSettings(r, r.Member(piece, at, "settings", false), JsonReader::Child(at, "settings"), {});
    } else if (const json* settings = r.Member(piece, at, "settings", false)) {
      // For these kinds the settings are kept as raw JSON; nothing but being an object is checked
      // here.
      if (r.IsObject(*settings, JsonReader::Child(at, "settings"))) desc.settings = *settings;
    }
    level.roads.push_back(std::move(desc));
  }
  // Everything along the road (decoration, the mesh, the arc-length tables) grows with its length.
  const float length = level.Length();
  if (length > kMaxRoadLength)
    r.Problem("/roads", engine::Str("the road is ", length, " m long; at most ", kMaxRoadLength, " m"));
  if (endings > 1) r.Problem("/roads", "has more than one ending area");
  if (preEndings > 1) r.Problem("/roads", "has more than one pre-ending road");
  // CheckCourse normalizes directions and reads curves, so it is left out when anything in the
  // roads section was refused. Problems recorded before this section, such as a wrong format, do
  // not hold it back.
  if (r.Problems().size() == before) CheckCourse(r, level);
}

// The section is optional: without it `present` is not set and the description keeps its defaults.
// For most numbers those defaults also serve as the fallback for a field that is left out.
void ReadEnvironment(JsonReader& r, const json& doc, LevelDesc& level) {
  const json* env = r.Member(doc, "", "environment", false);
  if (!env || !r.IsObject(*env, "/environment")) return;
  const std::string at = "/environment";
  r.NoUnknownKeys(*env, at,
                  {"placement", "forwardInterval", "sideDistance", "heightMin", "heightMax", "forwardIntervalRandomness",
                   "sideDistanceRandomness", "assets"});
  EnvironmentDesc& e = level.environment;
  e.present = true;
  // Lower-casing makes "Left" as good as "left"; the message below therefore shows the lower-cased
  // text.
  const std::string placement = Lower(r.Text(*env, at, "placement", std::string("both")));
  // ObjectCount relies on 3 meaning both sides when it doubles the decorations, so the two places
  // must change together.
  static const std::map<std::string, int> kPlacements{{"left", 1}, {"right", 2}, {"both", 3}};
  if (auto it = kPlacements.find(placement); it != kPlacements.end())
    e.placement = it->second;
  else
    r.Problem(JsonReader::Child(at, "placement"), "expected \"left\", \"right\" or \"both\", got \"" + placement + "\"");
  e.forwardInterval = r.Number(*env, at, "forwardInterval", e.forwardInterval);
  // Below half a metre a long road would ask for tens of thousands of decorations.
  if (e.forwardInterval < 0.5f)
    r.Problem(JsonReader::Child(at, "forwardInterval"), engine::Str("must be at least 0.5 m, got ", e.forwardInterval));
  e.sideDistance = r.Number(*env, at, "sideDistance", e.sideDistance);
  e.heightMin = r.Number(*env, at, "heightMin", e.heightMin);
  e.heightMax = r.Number(*env, at, "heightMax", e.heightMax);
  // Beside the road means beyond its edge: a negative distance would put decoration on the road.
  if (e.sideDistance < 0.f)
    r.Problem(JsonReader::Child(at, "sideDistance"), engine::Str("must not be negative, got ", e.sideDistance));
  e.forwardIntervalRandomness = r.Number(*env, at, "forwardIntervalRandomness", 0.f);
  e.sideDistanceRandomness = r.Number(*env, at, "sideDistanceRandomness", 0.f);
  // Both ends are allowed. The keys travel with the values so that each report points at its own
  // field.
  for (const auto& [key, value] : {std::pair{"forwardIntervalRandomness", e.forwardIntervalRandomness},
                                   std::pair{"sideDistanceRandomness", e.sideDistanceRandomness}})
    if (value < 0.f || value > 1.f)
      r.Problem(JsonReader::Child(at, key), engine::Str("must lie in [0, 1], got ", value));
  if (const json* assets = r.Member(*env, at, "assets", false)) {
    if (!assets->is_array()) r.Problem(JsonReader::Child(at, "assets"), "expected a list of decoration names");
    else
      for (std::size_t i = 0; i < assets->size(); ++i) {
        const std::string assetAt = JsonReader::Child(JsonReader::Child(at, "assets"), i);
        // The type is tested first because get<std::string>() throws on any other type, which
        // would end the whole parse instead of adding one problem.
        if (!(*assets)[i].is_string()) {
          r.Problem(assetAt, "expected a decoration name");
        } else if (!DecorationTemplate((*assets)[i].get<std::string>())) {
          r.Problem(assetAt, "unknown decoration \"" + (*assets)[i].get<std::string>() + "\"");
        } else {
          // Names that passed are kept in the order given, and a name listed twice is kept twice.
          e.assets.push_back((*assets)[i].get<std::string>());
        }
      }
  }
}

// Where an element stands: on a piece ("piece" by name or index, "distance" along it) or at a
// level-wide "levelDistance". The distance must lie on the road it names.
void ReadPlacement(JsonReader& r, const json& el, const std::string& at, const LevelDesc& level, ElementDesc& desc) {
  // `desc.piece` must come in negative: the search by name runs only while it is. Afterwards a
  // negative value means a level-wide distance or a piece that could not be found, and RoadWidthAt
  // reads it as level-wide.
  const json* piece = r.Member(el, at, "piece", false);
  const json* levelDistance = r.Member(el, at, "levelDistance", false);
  if (piece && levelDistance) {
    r.Problem(at, "gives both \"piece\" and \"levelDistance\"; an element stands either on a piece or level-wide");
    return;
  }
  if (levelDistance) {
    // Reported without leaving, so that the levelDistance itself is still checked.
    if (r.Member(el, at, "distance", false))
      r.Problem(JsonReader::Child(at, "distance"), "is for a place on a piece; with \"levelDistance\" leave it out");
    const std::size_t before = r.Problems().size();
    desc.distance = r.Number(el, at, "levelDistance", std::nullopt);
    // Measured over all pieces laid end to end: with pieces of 30 m and 50 m, a levelDistance from
    // 0 to 80 is accepted, both ends included.
    const float length = level.Length();
    if (r.Problems().size() == before && (desc.distance < 0.f || desc.distance > length))
      r.Problem(JsonReader::Child(at, "levelDistance"),
                engine::Str("must lie on the road, in [0, ", length, "] m, got ", desc.distance));
    return;
  }
  if (!piece) {
    r.Problem(at, "needs \"piece\" and \"distance\" (or \"levelDistance\")");
    return;
  }
  const std::string pieceAt = JsonReader::Child(at, "piece");
  if (piece->is_string()) {
    const std::string name = piece->get<std::string>();
    for (std::size_t i = 0; i < level.roads.size() && desc.piece < 0; ++i)
      if (level.roads[i].name == name) desc.piece = static_cast<int>(i);
    if (desc.piece < 0) {
      std::string known;
      for (const RoadPieceDesc& road : level.roads)
        if (!road.name.empty()) known += (known.empty() ? "\"" : ", \"") + road.name + "\"";
      r.Problem(pieceAt, engine::Str("no road piece is named \"", name, "\" (", known.empty() ? "" : "named: " + known + "; ",
                                     "or give a piece's index, 0 to ", level.roads.size() - 1, ")"));
    }
  } else if (piece->is_number_integer()) {
    // Read as 64 bits and compared before narrowing, so a huge index is refused and cannot wrap
    // round to a valid one.
    const auto index = piece->get<std::int64_t>();
    if (index < 0 || index >= static_cast<std::int64_t>(level.roads.size()))
      r.Problem(pieceAt, engine::Str("must be a road piece's index, 0 to ", level.roads.size() - 1, ", got ", index));
    else
      desc.piece = static_cast<int>(index);
  } else {
    r.Problem(pieceAt, std::string("expected a piece's name or index, got ") + piece->type_name());
  }
  // The distance is read even if the piece was not found, so a missing or mistyped distance shows
  // up in the same pass. The range check below needs both.
  const std::size_t before = r.Problems().size();
  desc.distance = r.Number(el, at, "distance", std::nullopt);
  if (desc.piece < 0 || r.Problems().size() != before) return;
  const float length = level.roads[static_cast<std::size_t>(desc.piece)].length;
  if (desc.distance < 0.f || desc.distance > length)
    r.Problem(JsonReader::Child(at, "distance"),
              engine::Str("must lie on its piece, in [0, ", length, "] m, got ", desc.distance));
}

// The road's width where an element stands.
float RoadWidthAt(const LevelDesc& level, const ElementDesc& element) {
  // A level-wide distance is walked down piece by piece: with pieces of 30 m and 50 m, 45 becomes
  // 15 m on the second. A distance of exactly 30 stays on the first, as the comparison is strict,
  // and the last piece keeps whatever remains.
  float distance = element.distance;
  std::size_t piece = element.piece >= 0 ? static_cast<std::size_t>(element.piece) : 0;
  if (element.piece < 0)
    while (piece + 1 < level.roads.size() && distance > level.roads[piece].length) distance -= level.roads[piece++].length;
  return piece < level.roads.size() ? level.roads[piece].WidthAt(distance) : 0.f;
}

// `kind` is null when the manager's kind is missing or unknown. The fields common to all elements
// are checked even so; the element's kind and settings are not, since there is nothing to check
// them against. The roads must already be in `level`.
void ReadElement(JsonReader& r, const json& el, const std::string& at, const ManagerKind* kind,
                 const LevelDesc& level, ElementDesc& desc) {
  r.NoUnknownKeys(el, at,
                  {"kind", "piece", "distance", "levelDistance", "offset", "width", "length", "lookForward", "settings"});
  desc.kind = r.Text(el, at, "kind", std::nullopt);
  ReadPlacement(r, el, at, level, desc);
  desc.offset = r.Number(el, at, "offset", 0.f);
  if (desc.offset < -1.f || desc.offset > 1.f)
    r.Problem(JsonReader::Child(at, "offset"), engine::Str("must lie in [-1, 1], got ", desc.offset));
  desc.width = r.Number(el, at, "width", 1.f);
  if (desc.width <= 0.f) r.Problem(JsonReader::Child(at, "width"), engine::Str("must be positive, got ", desc.width));
  desc.length = r.Number(el, at, "length", 1.f);
  if (desc.length <= 0.f) r.Problem(JsonReader::Child(at, "length"), engine::Str("must be positive, got ", desc.length));
  desc.lookForward = r.Bool(el, at, "lookForward", false);
  if (!kind || desc.kind.empty()) return;
  const ElementKind* elementKind = kind->FindElement(desc.kind);
  if (!elementKind) {
    std::string known;
    for (const auto& e : kind->elements) known += (known.empty() ? "" : ", ") + e.name;
    r.Problem(JsonReader::Child(at, "kind"), "unknown element kind \"" + desc.kind + "\" for " + kind->name +
                                                 (known.empty() ? "" : " (known: " + known + ")"));
    return;
  }
  const std::size_t before = r.Problems().size();
  desc.settings = ReadSettings(r, r.Member(el, at, "settings", false), JsonReader::Child(at, "settings"),
                               elementKind->settings);
  // r.Ok() looks at the whole file so far, not just this element: the comparison needs a sound
  // road, placement and settings, or it would warn about made-up numbers. `across` is optional,
  // and kinds without it are not compared.
  if (elementKind->across && r.Problems().size() == before && r.Ok()) {
    const float across = elementKind->across(desc.settings);
    const float road = RoadWidthAt(level, desc);
    // The 5 cm of slack absorbs small differences: on a road 6 m wide, 5.96 m passes and 5.9 m
    // brings the warning. It stays a warning, so the level is still loaded.
    if (across < road - 0.05f)
      r.Warning(at, engine::Str("the ", desc.kind, " is ", across, " m wide on a road ", road,
                                " m wide: a runner near the edge passes beside it (make it as wide as the road)"));
  }
}

// Each element kind has its own cap: what one costs a frame and in memory differs by kind.
void CheckCaps(JsonReader& r, const ManagerKind& kind, const ManagerDesc& manager, const std::string& at) {
  // Counting starts from the known kinds, so an element of unknown kind falls under no cap;
  // ReadElement has reported it already. Holding exactly the cap is allowed.
  for (const ElementKind& element : kind.elements) {
    const auto count = static_cast<std::size_t>(std::count_if(
        manager.elements.begin(), manager.elements.end(), [&](const ElementDesc& e) { return e.kind == element.name; }));
    if (count > element.cap)
      r.Problem(at, engine::Str("holds ", count, " elements of kind \"", element.name, "\"; a level may hold at most ",
                                element.cap, " (each costs frame time and memory)"));
  }
}

// Reads the manager blocks in file order and keeps that order in `level.managers`. Blocks with
// faults are read to the end and appended, so one pass shows what is wrong in their elements too.
void ReadManagers(JsonReader& r, const json& doc, LevelDesc& level) {
  const json* managers = r.Member(doc, "", "managers", false);
  if (!managers) return;
  if (!managers->is_array()) {
    r.Problem("/managers", std::string("expected a list of managers (in the order the level uses them), got ") +
                               managers->type_name());
    return;
  }
  std::map<std::string, std::size_t> seen;
  for (std::size_t m = 0; m < managers->size(); ++m) {
    const std::string at = JsonReader::Child("/managers", m);
    const json& block = (*managers)[m];
    if (!r.IsObject(block, at)) continue;
    r.NoUnknownKeys(block, at, {"kind", "enabled", "settings", "elements"});
    ManagerDesc desc;
    desc.kind = r.Text(block, at, "kind", std::nullopt);
    // Stays null for a missing or unknown kind. The settings are then skipped, while the elements
    // are still read for their common fields.
    const ManagerKind* kind = nullptr;
    if (!desc.kind.empty()) {
      // The first block keeps its entry, so a third block of the same kind is also reported
      // against the first. The repeated block is read on like any other.
      if (auto [it, fresh] = seen.emplace(desc.kind, m); !fresh) {
        r.Problem(JsonReader::Child(at, "kind"),
                  engine::Str("manager \"", desc.kind, "\" is already given at /managers/", it->second,
                              "; put all its elements in one block"));
      }
      kind = LevelKinds::Get().Find(desc.kind);
      if (!kind) {
        std::string known;
        for (const auto& name : LevelKinds::Get().Names()) known += (known.empty() ? "" : ", ") + name;
        r.Problem(JsonReader::Child(at, "kind"), "unknown manager kind \"" + desc.kind + "\"" +
                                                     (known.empty() ? "" : " (known: " + known + ")"));
      }
    }
    desc.enabled = r.Bool(block, at, "enabled", true);
    if (kind)
      desc.settings = ReadSettings(r, r.Member(block, at, "settings", false), JsonReader::Child(at, "settings"),
                                   kind->settings);
    if (const json* elements = r.Member(block, at, "elements", false)) {
      const std::string elAt = JsonReader::Child(at, "elements");
      if (!elements->is_array()) {
        r.Problem(elAt, "expected a list of elements");
      } else {
        for (std::size_t i = 0; i < elements->size(); ++i) {
          const std::string eAt = JsonReader::Child(elAt, i);
          if (!r.IsObject((*elements)[i], eAt)) continue;
          ElementDesc element;
          ReadElement(r, (*elements)[i], eAt, kind, level, element);
          desc.elements.push_back(std::move(element));
        }
        // Done after the loop because the caps apply to the finished list of elements.
        if (kind) CheckCaps(r, *kind, desc, elAt);
      }
    }
    level.managers.push_back(std::move(desc));
  }
}

// Asks for the field as optional in order to give its own, fuller message when it is missing.
// Reading goes on after a wrong format, so the other problems are listed as well.
void ReadFormat(JsonReader& r, const json& doc) {
  const json* format = r.Member(doc, "", "format", false);
  if (!format) {
    r.Problem("/format", engine::Str("is missing; a level file states its format (this game reads format ",
                                     kLevelFormat, ")"));
    return;
  }
  // The order matters: get<std::int64_t>() throws on a text, so the type is tested first. dump()
  // writes whatever value was found as JSON text.
  if (!format->is_number_integer() || format->get<std::int64_t>() != kLevelFormat)
    r.Problem("/format", engine::Str("format ", format->dump(), " is not one this game reads (it reads format ",
                                     kLevelFormat, ")"));
}

}  // namespace

// An ending narrows evenly to nothing at its finish: 8 m wide and 20 m long, it is 6 m wide at
// distance 5. The clamp holds distances outside the piece to its ends. Other kinds take the width
// from the curve, or 0 while none is built.
float RoadPieceDesc::WidthAt(float distance) const {
  if (kind == Kind::Ending) return length > 0.f ? width * std::clamp(1.f - distance / length, 0.f, 1.f) : width;
  return curve ? curve->SizeAt(curve->DistanceToParam(distance)) : 0.f;
}

float LevelDesc::Length() const {
  float length = 0.f;
  for (const RoadPieceDesc& piece : roads) length += piece.length;
  return length;
}

std::size_t LevelDesc::ElementCount() const {
  std::size_t count = 0;
  for (const ManagerDesc& m : managers) count += m.elements.size();
  return count;
}

// Estimates the decorations from the road length: 100 m at an interval of 3 m gives 33, or 66 with
// both sides. Intervals under 0.5 m are left out, as ReadEnvironment has reported them and a zero
// would be divided by; without assets there are no decorations.
std::size_t LevelDesc::ObjectCount() const {
  std::size_t decorations = 0;
  if (!environment.assets.empty() && environment.forwardInterval >= 0.5f) {
    decorations = static_cast<std::size_t>(std::floor(Length() / environment.forwardInterval));
    if (environment.placement == 3) decorations *= 2;
  }
  return roads.size() + managers.size() + ElementCount() + decorations;
}

LevelParse ParseLevel(const json& doc, const std::string& fileName) {
  JsonReader r(fileName);
  LevelDesc level;
  level.file = fileName;
  // Comes before anything that might copy parts of the document, such as the settings, because
  // such copies recurse with the nesting.
  if (const auto deep = TooDeep(doc)) {
    r.Problem(*deep, engine::Str("is nested more than ", kMaxNesting, " levels deep"));
  } else if (r.IsObject(doc, "")) {
    ReadFormat(r, doc);
    r.NoUnknownKeys(doc, "", {"format", "ID", "name", "roads", "environment", "managers"});
    level.id = r.Integer(doc, "", "ID", std::nullopt);
    level.name = r.Text(doc, "", "name", std::string());
    // Must come before ReadManagers, which needs the pieces' names, lengths and widths, and before
    // ObjectCount, which needs the road's length.
    ReadRoads(r, doc, level);
    ReadEnvironment(r, doc, level);
    ReadManagers(r, doc, level);
    // Counted last, when the roads, environment and managers are all in. The pointer is empty
    // because the total belongs to no single field.
    if (const std::size_t objects = level.ObjectCount(); objects > kMaxLevelObjects)
      r.Problem("", engine::Str("the level would make ", objects, " objects (road pieces, managers, elements and ",
                                "decorations); at most ", kMaxLevelObjects, " (fewer decorations: a larger ",
                                "/environment/forwardInterval)"));
  }
  LevelParse result;
  result.problems = r.Problems();
  result.warnings = r.Warnings();
  // The one place that decides whether the level is usable: a single problem withholds it, and
  // warnings alone do not.
  if (result.problems.empty()) result.level = std::move(level);
  return result;
}

// The reader here holds only a failure to read or parse the file; ParseLevel makes its own for the
// content. The file name goes along as text and becomes `level.file`, which ValidateLevelDirectory
// compares with paths in the folder.
LevelParse LoadLevelFile(const std::filesystem::path& file) {
  JsonReader r(file.string());
  auto doc = ReadJson(file, r);
  if (!doc) return {std::nullopt, r.Problems(), {}};
  return ParseLevel(*doc, file.string());
}

// Loads the levels named in levels.json, leaving out those with problems so the rest stay usable.
// Problems of the list itself gather in `r` and are reported at the end; those of a level file are
// reported as soon as it is read.
LevelList LoadLevelList(const std::filesystem::path& directory) {
  LevelList list;
  const auto listFile = directory / "levels.json";
  JsonReader r(listFile.string());
  auto doc = ReadJson(listFile, r);
  auto report = [&](const std::vector<DataProblem>& problems) {
    for (const auto& p : problems) {
      engine::LogError(p.ToString());
      list.problems.push_back(p);
    }
  };
  if (!doc || !r.IsObject(*doc, "")) {
    report(r.Problems());
    return list;
  }
  r.NoUnknownKeys(*doc, "", {"levelDatas", "testLevel", "enableTestLevel"});
  list.enableTestLevel = r.Bool(*doc, "", "enableTestLevel", false);
  std::map<int, std::string> ids;  // ID -> the file that has it
  auto load = [&](const std::string& name, const std::string& at) -> std::optional<LevelDesc> {
    // The list names files of its own folder; it must not reach outside it.
    const std::filesystem::path relative(name);
    // has_root_path also catches names that are not absolute yet carry a root, such as "C:x.json"
    // or "/x.json" on Windows. Any ".." is refused, even in "a/../b.json", which would lead back
    // into the folder.
    bool outside = name.empty() || relative.is_absolute() || relative.has_root_path();
    for (const auto& part : relative) outside |= part == "..";
    if (outside) {
      r.Problem(at, "\"" + name + "\" must name a level file inside " + directory.string());
      return std::nullopt;
    }
    LevelParse parsed = LoadLevelFile(directory / name);
    if (parsed.level) {
      // The first file to use an ID keeps it, and a later one with the same ID is refused. A level
      // that failed to parse never gets here and so claims no ID.
      if (auto [it, fresh] = ids.emplace(parsed.level->id, name); !fresh) {
        parsed.problems.push_back({(directory / name).string(), "/ID",
                                   engine::Str("ID ", parsed.level->id, " is already the ID of ", it->second,
                                               "; each level needs its own (progress is saved under it)")});
        // Emptied only after the message has used its ID. From here the level is treated like one
        // that failed to parse.
        parsed.level.reset();
      }
    }
    // Warnings are passed on before the level's fate is looked at, so those of a skipped level are
    // kept too.
    for (const auto& w : parsed.warnings) {
      engine::LogWarning(w.ToString());
      list.warnings.push_back(w);
    }
    if (!parsed.level) {
      report(parsed.problems);
      engine::LogError(engine::Str(listFile.string(), ": ", at, ": level \"", name, "\" skipped"));
    }
    return parsed.level;
  };
  if (const json* datas = r.Member(*doc, "", "levelDatas", true)) {
    if (!datas->is_array() || datas->empty()) {
      r.Problem("/levelDatas", "expected a non-empty list of level files");
    } else {
      for (std::size_t i = 0; i < datas->size(); ++i) {
        const std::string at = JsonReader::Child("/levelDatas", i);
        if (!(*datas)[i].is_string()) {
          r.Problem(at, "expected a level file name");
          // A bad entry costs only itself; the remaining names are still loaded.
          continue;
        }
        if (auto level = load((*datas)[i].get<std::string>(), at)) list.levels.push_back(std::move(*level));
      }
    }
  }
  const std::string testName = r.Text(*doc, "", "testLevel", std::string());
  if (!testName.empty()) {
    ids.clear();  // the test level may repeat a listed level's ID
    list.testLevel = load(testName, "/testLevel");
  }
  // Covers both a name left out and a test level that was refused. Not having a test level is no
  // problem while it is not enabled.
  if (list.enableTestLevel && !list.testLevel) r.Problem("/enableTestLevel", "is set but there is no usable test level");
  // Must stay after the last step that can add to `r`, including the names that `load` refuses, or
  // their problems would be lost.
  report(r.Problems());
  return list;
}

// Prints one line for each level that loaded, then the problems, the warnings and a closing count.
// The return value is the number of problems, so 0 means none were found; warnings are not counted
// in it.
int ValidateLevelDirectory(const std::filesystem::path& directory, std::ostream& out,
                           std::optional<float> runnerSpeed) {
  // LoadLevelList logs the same problems and warnings that are printed to `out` below, so logging
  // to stderr is off while it runs.
  engine::SetLogToStderr(false);
  const LevelList list = LoadLevelList(directory);
  engine::SetLogToStderr(true);
  const auto listFile = directory / "levels.json";
  std::vector<DataProblem> problems = list.problems, warnings = list.warnings;
  std::set<std::filesystem::path> levelFiles;  // every level file checked
  auto describe = [&](const LevelDesc& level, const char* role) {
    levelFiles.insert(level.file);
    out << std::filesystem::path(level.file).filename().string() << ": " << role << "ID " << level.id;
    if (!level.name.empty()) out << " \"" << level.name << "\"";
    // A stream of its own keeps the fixed notation and precision from sticking to the caller's
    // `out`.
    std::ostringstream metres;
    metres << std::fixed << std::setprecision(1) << level.Length();
    out << ", " << metres.str() << " m of road in " << level.roads.size() << " piece(s), "
        << level.ElementCount() << " element(s)";
    std::string perManager;
    for (const ManagerDesc& m : level.managers)
      perManager += engine::Str(perManager.empty() ? "" : ", ", m.kind, " ", m.elements.size());
    if (!perManager.empty()) out << " (" << perManager << ")";
    out << ", " << level.ObjectCount() << " object(s) of at most " << kMaxLevelObjects;
    // A designer sizes a level in seconds of play: the authored road at the runner's forward speed
    // (speed bands and the mini game's pace are not counted).
    if (runnerSpeed && *runnerSpeed > 0.f) {
      std::ostringstream seconds;
      seconds << std::fixed << std::setprecision(1) << level.Length() / *runnerSpeed << " s at "
              << std::setprecision(1) << *runnerSpeed << " m/s";
      out << ", " << seconds.str();
    }
    out << '\n';
  };
  for (const LevelDesc& level : list.levels) describe(level, "");
  if (list.testLevel) describe(*list.testLevel, "test level, ");
  // Files that the list does not name are checked too, so a stray broken file is not missed.
  std::set<std::filesystem::path> withProblems;
  // Problem files were already read through the list, or are the list itself; remembering them
  // keeps the folder walk from reading them again and doubling their problems.
  for (const auto& p : problems) withProblems.insert(p.file);
  // With an error code a folder that cannot be opened yields an empty walk instead of an
  // exception, and `ec` is reported after the loop.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    if (entry.path().extension() != ".json" || entry.path() == listFile) continue;
    // The insert comes first on purpose: it counts a file with known problems as a level before
    // the second test skips it. A file already described is found in the set and skipped at once.
    if (!levelFiles.insert(entry.path()).second || withProblems.count(entry.path())) continue;
    // Checked on its own: an ID shared with a listed level is not looked for, as that comparison
    // is part of loading the list.
    LevelParse parsed = LoadLevelFile(entry.path());
    problems.insert(problems.end(), parsed.problems.begin(), parsed.problems.end());
    warnings.insert(warnings.end(), parsed.warnings.begin(), parsed.warnings.end());
  }
  if (ec) problems.push_back({directory.string(), "", "cannot be read: " + ec.message()});
  for (const auto& p : problems) out << p.ToString() << '\n';
  // A copy with a changed reason lets ToString lay out warnings like problems, with the mark just
  // before the reason.
  for (const auto& w : warnings) out << DataProblem{w.file, w.pointer, "warning: " + w.reason}.ToString() << '\n';
  // Listed files that could not be read are levels too; levels.json and the folder are not.
  std::set<std::filesystem::path> levelsWithProblems;
  // A set, so a file with five problems counts once in "5 problems in 1 of 3 levels".
  for (const auto& p : problems)
    if (p.file != listFile.string() && p.file != directory.string()) levelsWithProblems.insert(p.file);
  // Adds listed files that are absent from the folder: they have a problem but the walk never met
  // them. Without this, more levels could have problems than there are levels.
  levelFiles.insert(levelsWithProblems.begin(), levelsWithProblems.end());
  const auto plural = [](std::size_t n, const char* word) { return engine::Str(n, " ", word, n == 1 ? "" : "s"); };
  out << plural(problems.size(), "problem") << " in " << levelsWithProblems.size() << " of "
      << plural(levelFiles.size(), "level");
  if (!warnings.empty()) out << ", " << plural(warnings.size(), "warning");
  out << " (" << directory.string() << ")\n";
  return static_cast<int>(problems.size());
}

}  // namespace content
