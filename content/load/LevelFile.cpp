#include "content/load/LevelFile.h"

#include <algorithm>
#include <cctype>

#include <glm/geometric.hpp>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "content/load/JsonFile.h"
#include "content/load/LevelKinds.h"
#include "content/templates/Decorations.h"
#include "engine/core/Log.h"

namespace content {

using nlohmann::json;

namespace {

std::optional<json> ReadJson(const std::filesystem::path& file, JsonReader& reader) {
  std::string error;
  std::optional<json> doc = ReadJsonFile(file, error);
  if (!doc) reader.Problem("", error);
  return doc;
}

// Level files are shallow; a document nested deeper than this is refused before it is read, since
// copying and comparing JSON values recurse once per level of nesting.
constexpr std::size_t kMaxNesting = 64;

// The pointer of the first value nested deeper than kMaxNesting, or none (walked without recursion).
std::optional<std::string> TooDeep(const json& doc) {
  struct Entry {
    const json* value;
    std::size_t depth;
    std::string pointer;
  };
  std::vector<Entry> stack{{&doc, 0, ""}};
  while (!stack.empty()) {
    Entry e = std::move(stack.back());
    stack.pop_back();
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

void CheckPosition(JsonReader& r, const std::string& at, const engine::vec3& p) {
  if (std::fabs(p.x) > kMaxCoordinate || std::fabs(p.y) > kMaxCoordinate || std::fabs(p.z) > kMaxCoordinate)
    r.Problem(at, engine::Str("lies more than ", kMaxCoordinate, " m from the piece's origin"));
}

void CheckWidth(JsonReader& r, const std::string& at, float width) {
  if (width <= 0.f)
    r.Problem(at, engine::Str("must be positive, got ", width));
  else if (width > kMaxWidth)
    r.Problem(at, engine::Str("must be at most ", kMaxWidth, " m, got ", width));
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void ReadPoints(JsonReader& r, const json& piece, const std::string& at, RoadPieceDesc& desc) {
  const json* points = r.Member(piece, at, "points", true);
  if (!points) return;
  const std::string pointsAt = JsonReader::Child(at, "points");
  if (!points->is_array()) {
    r.Problem(pointsAt, "expected a list of control points");
    return;
  }
  if (points->size() < 2) r.Problem(pointsAt, engine::Str("needs at least 2 control points, got ", points->size()));
  for (std::size_t i = 0; i < points->size(); ++i) {
    const std::string pAt = JsonReader::Child(pointsAt, i);
    const json& p = (*points)[i];
    if (!r.IsObject(p, pAt)) continue;
    r.NoUnknownKeys(p, pAt, {"position", "width"});
    engine::SplinePoint sp;
    sp.position = r.Vec3(p, pAt, "position", std::nullopt);
    CheckPosition(r, JsonReader::Child(pAt, "position"), sp.position);
    const std::size_t before = r.Problems().size();
    sp.size = r.Number(p, pAt, "width", std::nullopt);
    if (r.Problems().size() == before) CheckWidth(r, JsonReader::Child(pAt, "width"), sp.size);
    desc.points.push_back(sp);
  }
  if (desc.points.size() >= 2) {
    float length = 0.f;
    for (std::size_t i = 1; i < desc.points.size(); ++i)
      length += glm::length(desc.points[i].position - desc.points[i - 1].position);
    if (length < 0.01f) r.Problem(pointsAt, "the control points all lie in one place (the piece has no length)");
  }
}

void ReadRoads(JsonReader& r, const json& doc, LevelDesc& level) {
  const json* roads = r.Member(doc, "", "roads", true);
  if (!roads) return;
  if (!roads->is_array() || roads->empty()) {
    r.Problem("/roads", "expected a non-empty list of road pieces");
    return;
  }
  int endings = 0, preEndings = 0;
  for (std::size_t i = 0; i < roads->size(); ++i) {
    const std::string at = JsonReader::Child("/roads", i);
    const json& piece = (*roads)[i];
    if (!r.IsObject(piece, at)) continue;
    RoadPieceDesc desc;
    const std::string kind = r.Text(piece, at, "kind", std::nullopt);
    if (kind == "spline" || kind == "preEnding") {
      desc.kind = kind == "spline" ? RoadPieceDesc::Kind::Spline : RoadPieceDesc::Kind::PreEnding;
      r.NoUnknownKeys(piece, at, {"kind", "type", "points", "settings"});
      const std::string type = r.Text(piece, at, "type", std::string("smooth"));
      if (type == "linear")
        desc.type = engine::SplineType::Linear;
      else if (type != "smooth")
        r.Problem(JsonReader::Child(at, "type"), "expected \"smooth\" or \"linear\", got \"" + type + "\"");
      ReadPoints(r, piece, at, desc);
      preEndings += desc.kind == RoadPieceDesc::Kind::PreEnding;
    } else if (kind == "ending") {
      desc.kind = RoadPieceDesc::Kind::Ending;
      r.NoUnknownKeys(piece, at, {"kind", "start", "finish", "width", "settings"});
      desc.start = r.Vec3(piece, at, "start", engine::vec3(0.f));
      CheckPosition(r, JsonReader::Child(at, "start"), desc.start);
      desc.finish = r.Vec3(piece, at, "finish", std::nullopt);
      CheckPosition(r, JsonReader::Child(at, "finish"), desc.finish);
      const std::size_t before = r.Problems().size();
      desc.width = r.Number(piece, at, "width", std::nullopt);
      if (r.Problems().size() == before) CheckWidth(r, JsonReader::Child(at, "width"), desc.width);
      if (glm::length(desc.finish - desc.start) < 0.01f) r.Problem(at, "start and finish are in one place");
      if (i + 1 != roads->size()) r.Problem(at, "the ending area must be the last road piece");
      ++endings;
    } else if (!kind.empty()) {
      r.Problem(JsonReader::Child(at, "kind"), "unknown road kind \"" + kind + "\" (spline, preEnding or ending)");
    }
    if (const json* settings = r.Member(piece, at, "settings", false)) {
      if (r.IsObject(*settings, JsonReader::Child(at, "settings"))) desc.settings = *settings;
    }
    level.roads.push_back(std::move(desc));
  }
  // Everything along the road (decoration, the mesh, the arc-length tables) grows with its length.
  float length = 0.f;
  for (const RoadPieceDesc& piece : level.roads) {
    if (piece.kind == RoadPieceDesc::Kind::Ending) length += glm::length(piece.finish - piece.start);
    for (std::size_t i = 1; i < piece.points.size(); ++i)
      length += glm::length(piece.points[i].position - piece.points[i - 1].position);
  }
  if (length > kMaxRoadLength)
    r.Problem("/roads", engine::Str("the road is at least ", length, " m long; at most ", kMaxRoadLength, " m"));
  if (endings > 1) r.Problem("/roads", "has more than one ending area");
  if (preEndings > 1) r.Problem("/roads", "has more than one pre-ending road");
}

void ReadEnvironment(JsonReader& r, const json& doc, LevelDesc& level) {
  const json* env = r.Member(doc, "", "environment", false);
  if (!env || !r.IsObject(*env, "/environment")) return;
  const std::string at = "/environment";
  r.NoUnknownKeys(*env, at,
                  {"placement", "forwardInterval", "sideDistance", "heightMin", "heightMax", "forwardIntervalRandomness",
                   "sideDistanceRandomness", "assets"});
  EnvironmentDesc& e = level.environment;
  e.present = true;
  const std::string placement = Lower(r.Text(*env, at, "placement", std::string("both")));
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
  e.forwardIntervalRandomness = r.Number(*env, at, "forwardIntervalRandomness", 0.f);
  e.sideDistanceRandomness = r.Number(*env, at, "sideDistanceRandomness", 0.f);
  if (const json* assets = r.Member(*env, at, "assets", false)) {
    if (!assets->is_array()) r.Problem(JsonReader::Child(at, "assets"), "expected a list of decoration names");
    else
      for (std::size_t i = 0; i < assets->size(); ++i) {
        const std::string assetAt = JsonReader::Child(JsonReader::Child(at, "assets"), i);
        if (!(*assets)[i].is_string()) {
          r.Problem(assetAt, "expected a decoration name");
        } else if (!DecorationTemplate((*assets)[i].get<std::string>())) {
          r.Problem(assetAt, "unknown decoration \"" + (*assets)[i].get<std::string>() + "\"");
        } else {
          e.assets.push_back((*assets)[i].get<std::string>());
        }
      }
  }
}

void ReadElement(JsonReader& r, const json& el, const std::string& at, const ManagerKind* kind, ElementDesc& desc) {
  r.NoUnknownKeys(el, at, {"kind", "distance", "offset", "width", "length", "lookForward", "settings"});
  desc.kind = r.Text(el, at, "kind", std::nullopt);
  desc.distance = r.Number(el, at, "distance", std::nullopt);
  if (desc.distance < 0.f) r.Problem(JsonReader::Child(at, "distance"), "must not be negative");
  desc.offset = r.Number(el, at, "offset", 0.f);
  if (desc.offset < -1.f || desc.offset > 1.f)
    r.Problem(JsonReader::Child(at, "offset"), engine::Str("must lie in [-1, 1], got ", desc.offset));
  desc.width = r.Number(el, at, "width", 1.f);
  if (desc.width <= 0.f) r.Problem(JsonReader::Child(at, "width"), engine::Str("must be positive, got ", desc.width));
  desc.length = r.Number(el, at, "length", 1.f);
  if (desc.length <= 0.f) r.Problem(JsonReader::Child(at, "length"), engine::Str("must be positive, got ", desc.length));
  desc.lookForward = r.Bool(el, at, "lookForward", false);
  if (const json* settings = r.Member(el, at, "settings", false))
    if (r.IsObject(*settings, JsonReader::Child(at, "settings"))) desc.settings = *settings;
  if (!kind || desc.kind.empty()) return;
  const ElementKind* elementKind = kind->FindElement(desc.kind);
  if (!elementKind) {
    std::string known;
    for (const auto& e : kind->elements) known += (known.empty() ? "" : ", ") + e.name;
    r.Problem(JsonReader::Child(at, "kind"), "unknown element kind \"" + desc.kind + "\" for " + kind->name +
                                                 (known.empty() ? "" : " (known: " + known + ")"));
  } else if (elementKind->validate) {
    elementKind->validate(r, desc.settings, JsonReader::Child(at, "settings"));
  }
}

void ReadManagers(JsonReader& r, const json& doc, LevelDesc& level) {
  const json* managers = r.Member(doc, "", "managers", false);
  if (!managers || !r.IsObject(*managers, "/managers")) return;
  for (auto it = managers->begin(); it != managers->end(); ++it) {
    const std::string at = JsonReader::Child("/managers", it.key());
    ManagerDesc desc;
    desc.kind = it.key();
    const ManagerKind* kind = LevelKinds::Get().Find(desc.kind);
    if (!kind) {
      std::string known;
      for (const auto& n : LevelKinds::Get().Names()) known += (known.empty() ? "" : ", ") + n;
      r.Problem(at, "unknown manager kind \"" + desc.kind + "\"" + (known.empty() ? "" : " (known: " + known + ")"));
    }
    if (!r.IsObject(it.value(), at)) continue;
    r.NoUnknownKeys(it.value(), at, {"enabled", "settings", "elements"});
    desc.enabled = r.Bool(it.value(), at, "enabled", true);
    if (const json* settings = r.Member(it.value(), at, "settings", false))
      if (r.IsObject(*settings, JsonReader::Child(at, "settings"))) desc.settings = *settings;
    if (kind && kind->validate) kind->validate(r, desc.settings, JsonReader::Child(at, "settings"));
    if (const json* elements = r.Member(it.value(), at, "elements", false)) {
      const std::string elAt = JsonReader::Child(at, "elements");
      if (!elements->is_array()) {
        r.Problem(elAt, "expected a list of elements");
      } else {
        for (std::size_t i = 0; i < elements->size(); ++i) {
          const std::string eAt = JsonReader::Child(elAt, i);
          if (!r.IsObject((*elements)[i], eAt)) continue;
          ElementDesc element;
          ReadElement(r, (*elements)[i], eAt, kind, element);
          desc.elements.push_back(std::move(element));
        }
      }
    }
    level.managers.push_back(std::move(desc));
  }
}

}  // namespace

LevelParse ParseLevel(const json& doc, const std::string& fileName) {
  JsonReader r(fileName);
  LevelDesc level;
  level.file = fileName;
  if (const auto deep = TooDeep(doc)) {
    r.Problem(*deep, engine::Str("is nested more than ", kMaxNesting, " levels deep"));
  } else if (r.IsObject(doc, "")) {
    r.NoUnknownKeys(doc, "", {"ID", "name", "roads", "environment", "managers"});
    level.id = r.Integer(doc, "", "ID", std::nullopt);
    level.name = r.Text(doc, "", "name", std::string());
    ReadRoads(r, doc, level);
    ReadEnvironment(r, doc, level);
    ReadManagers(r, doc, level);
  }
  LevelParse result;
  result.problems = r.Problems();
  if (result.problems.empty()) result.level = std::move(level);
  return result;
}

LevelParse LoadLevelFile(const std::filesystem::path& file) {
  JsonReader r(file.string());
  auto doc = ReadJson(file, r);
  if (!doc) return {std::nullopt, r.Problems()};
  return ParseLevel(*doc, file.string());
}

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
  std::set<int> ids;
  auto load = [&](const std::string& name, const std::string& at) -> std::optional<LevelDesc> {
    // The list names files of its own folder; it must not reach outside it.
    const std::filesystem::path relative(name);
    bool outside = name.empty() || relative.is_absolute() || relative.has_root_path();
    for (const auto& part : relative) outside |= part == "..";
    if (outside) {
      r.Problem(at, "\"" + name + "\" must name a level file inside " + directory.string());
      return std::nullopt;
    }
    LevelParse parsed = LoadLevelFile(directory / name);
    if (parsed.level && !ids.insert(parsed.level->id).second) {
      parsed.problems.push_back({(directory / name).string(), "/ID",
                                 engine::Str("ID ", parsed.level->id, " is used by another level")});
      parsed.level.reset();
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
  if (list.enableTestLevel && !list.testLevel) r.Problem("/enableTestLevel", "is set but there is no usable test level");
  report(r.Problems());
  return list;
}

int ValidateLevelDirectory(const std::filesystem::path& directory, std::ostream& out) {
  int problems = 0;
  auto print = [&](const DataProblem& p) {
    out << p.ToString() << '\n';
    ++problems;
  };
  engine::SetLogToStderr(false);
  const LevelList list = LoadLevelList(directory);
  engine::SetLogToStderr(true);
  for (const auto& p : list.problems) print(p);
  // Files that the list does not name are checked too, so a stray broken file is not missed.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "levels.json") continue;
    bool listed = false;
    for (const auto& l : list.levels) listed |= std::filesystem::path(l.file) == entry.path();
    if (list.testLevel) listed |= std::filesystem::path(list.testLevel->file) == entry.path();
    if (listed) continue;
    bool reported = false;
    for (const auto& p : list.problems) reported |= std::filesystem::path(p.file) == entry.path();
    if (reported) continue;
    for (const auto& p : LoadLevelFile(entry.path()).problems) print(p);
  }
  if (ec) print({directory.string(), "", "cannot be read: " + ec.message()});
  out << (problems == 0 ? "levels ok: " : "levels with problems: ") << list.levels.size() << " level(s) in "
      << directory.string() << ", " << problems << " problem(s)\n";
  return problems;
}

}  // namespace content
