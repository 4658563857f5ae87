#pragma once
// LevelKinds: the table of level manager kinds and, per manager, its element kinds. The level file
// reader checks names and settings against it; the level builder makes the objects through it.
//
// Adding a kind is one entry: a name, the list of its settings (each with a type, a range and a
// default) and the function that builds it. The reader then refuses unknown settings, wrong types
// and values out of range, and hands the builder settings with every default filled in:
//
//   kinds.Add({"turrets", {},
//              BuildTurretManager,
//              {{"turret", {Number("fireRate", 0.1, 20, 1), Integer("level", 1, 5, 1), Flag("armoured", false),
//                           Choice("look", {"plain", "spiked"}, "plain")},
//                BuildTurret}}});
//
// Built-in kinds are added in LevelKinds.cpp; tests add and remove their own.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/load/LevelFile.h"
#include "engine/scene/Scene.h"

namespace game {
class RunnerLevelManagerBase;
}

namespace content {

struct SettingField {
  enum class Type { Number, Integer, Bool, Choice, List };
  std::string name;
  Type type = Type::Number;
  double min = -std::numeric_limits<double>::infinity();  // Number and Integer, inclusive; List: entries
  double max = std::numeric_limits<double>::infinity();
  nlohmann::json fallback;           // the default; null makes the setting required
  std::vector<std::string> choices;  // Choice: the texts allowed
  std::vector<SettingField> items;   // List: the settings of each entry (an object each)
};
using SettingFields = std::vector<SettingField>;

SettingField Number(std::string name, double min, double max, nlohmann::json fallback);
SettingField Integer(std::string name, double min, double max, nlohmann::json fallback);
SettingField Flag(std::string name, nlohmann::json fallback);
SettingField Choice(std::string name, std::vector<std::string> choices, nlohmann::json fallback);
// A list of minCount to maxCount objects, each checked against `items` (defaults filled in per entry).
SettingField List(std::string name, std::size_t minCount, std::size_t maxCount, SettingFields items,
                  nlohmann::json fallback);

// Checks `settings` (an object, or null for none) against `fields`; every problem goes to the
// reader at its pointer. Returns the settings with each missing optional field at its default.
// A "comment" key is allowed, as everywhere in a level file.
nlohmann::json ReadSettings(JsonReader& reader, const nlohmann::json* settings, const std::string& pointer,
                            const SettingFields& fields);

struct ElementKind {
  std::string name;
  SettingFields settings;
  // Builds the element under its manager's object and returns its root (placed by the builder).
  std::function<engine::SceneObject*(engine::Scene& scene, engine::SceneObject* parent, const ElementDesc& desc)> build;
  // Runs once the builder has placed the element on the road (from its place, offset, width, length
  // and lookForward), for kinds that finish their placement themselves; may be empty.
  std::function<void(engine::SceneObject& element)> placed = nullptr;
  // At most this many of the kind in one level. Kinds cost very differently a frame and in memory
  // (a gate's texts, tweens and turret against a prop's one mesh), so each has its own share of the
  // frame budget; bench_level_caps plays a level with every kind at its cap.
  std::size_t cap = std::numeric_limits<std::size_t>::max();
  // For kinds that close the road from edge to edge (gates): the width they span, from their
  // settings. The validator warns when it is narrower than the road where the element stands.
  std::function<float(const nlohmann::json& settings)> across = nullptr;
};

struct ManagerKind {
  std::string name;
  SettingFields settings;
  // Builds the manager's object under the level root.
  std::function<game::RunnerLevelManagerBase*(engine::Scene& scene, engine::SceneObject* levelRoot,
                                               const ManagerDesc& desc)>
      build;
  std::vector<ElementKind> elements;

  const ElementKind* FindElement(const std::string& kind) const;
};

class LevelKinds {
 public:
  static LevelKinds& Get();
  void Add(ManagerKind kind);  // replaces a kind of the same name
  bool Remove(const std::string& name);
  const ManagerKind* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  LevelKinds();
  std::vector<ManagerKind> kinds_;
};

}  // namespace content
