#include "content/load/LevelKinds.h"

#include <algorithm>
#include <cmath>

#include "content/templates/Decorations.h"
#include "content/templates/ThrowerTurret.h"
#include "engine/core/Log.h"
#include "game/runner/RunnerLevelManagerBase.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace content {

using nlohmann::json;

SettingField Number(std::string name, double min, double max, json fallback) {
  return {std::move(name), SettingField::Type::Number, min, max, std::move(fallback), {}};
}

SettingField Integer(std::string name, double min, double max, json fallback) {
  return {std::move(name), SettingField::Type::Integer, min, max, std::move(fallback), {}};
}

SettingField Flag(std::string name, json fallback) {
  return {std::move(name), SettingField::Type::Bool, 0.0, 0.0, std::move(fallback), {}};
}

SettingField Choice(std::string name, std::vector<std::string> choices, json fallback) {
  return {std::move(name), SettingField::Type::Choice, 0.0, 0.0, std::move(fallback), std::move(choices)};
}

namespace {

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
  return out;
}

// Checks one present value against its field; false (after reporting) when it does not fit.
bool CheckValue(JsonReader& r, const SettingField& field, const json& value, const std::string& at) {
  switch (field.type) {
    case SettingField::Type::Bool:
      if (value.is_boolean()) return true;
      r.Problem(at, std::string("expected true or false, got ") + value.type_name());
      return false;
    case SettingField::Type::Choice:
      if (value.is_string() &&
          std::find(field.choices.begin(), field.choices.end(), value.get<std::string>()) != field.choices.end())
        return true;
      r.Problem(at, "expected one of " + Join(field.choices) + ", got " + value.dump());
      return false;
    case SettingField::Type::Integer:
    case SettingField::Type::Number: {
      const bool integer = field.type == SettingField::Type::Integer;
      if (!value.is_number() || (integer && !value.is_number_integer())) {
        r.Problem(at, std::string(integer ? "expected a whole number, got " : "expected a number, got ") +
                          value.type_name());
        return false;
      }
      const double d = value.get<double>();
      if (!std::isfinite(d) || d < field.min || d > field.max) {
        r.Problem(at, engine::Str("must lie in [", field.min, ", ", field.max, "], got ", value.dump()));
        return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

json ReadSettings(JsonReader& r, const json* settings, const std::string& pointer, const SettingFields& fields) {
  json out = json::object();
  if (settings && !r.IsObject(*settings, pointer)) settings = nullptr;
  if (settings) {
    for (auto it = settings->begin(); it != settings->end(); ++it) {
      if (r.IsComment(it.key(), *it, pointer)) continue;
      const bool known = std::any_of(fields.begin(), fields.end(), [&](const SettingField& f) {
                           return f.name == it.key();
                         });
      if (!known) {
        std::vector<std::string> names;
        for (const auto& f : fields) names.push_back(f.name);
        r.Problem(JsonReader::Child(pointer, it.key()),
                  names.empty() ? "is not a known setting (this kind has none)"
                                : "is not a known setting (known: " + Join(names) + ")");
      }
    }
  }
  for (const SettingField& field : fields) {
    const json* value = settings ? r.Member(*settings, pointer, field.name.c_str(), false) : nullptr;
    const std::string at = JsonReader::Child(pointer, field.name);
    if (value) {
      if (CheckValue(r, field, *value, at)) out[field.name] = *value;
    } else if (field.fallback.is_null()) {
      r.Problem(at, "is missing");
    } else {
      out[field.name] = field.fallback;
    }
  }
  return out;
}

const ElementKind* ManagerKind::FindElement(const std::string& kind) const {
  for (const auto& e : elements)
    if (e.name == kind) return &e;
  return nullptr;
}

LevelKinds& LevelKinds::Get() {
  static LevelKinds kinds;
  return kinds;
}

namespace {

// Hand-placed roadside props: a group of decoration looks, each placed on the road like any other
// level element and placed again when the road is laid again.
class SceneryManager final : public game::RunnerLevelManagerBase {
 public:
  void OnInitialize() override {}
  void OnActiveStateChanged(bool) override {}
  void OnLevelRefresh(game::RunnerLevel*) override {
    for (auto* placement : sceneObject().GetComponentsInChildren<game::RunnerLevelObjectTransform>(true))
      placement->UpdateTransform();
  }
};

ManagerKind Scenery() {
  return {"scenery",
          {},
          [](engine::Scene& scene, engine::SceneObject* root, const ManagerDesc&) {
            return scene.CreateObject("Scenery", root)->AddComponent<SceneryManager>();
          },
          {{"prop",
            {Choice("look", DecorationNames(), nullptr), Number("scale", 0.1, 5.0, 1.0)},
            [](engine::Scene& scene, engine::SceneObject* parent, const ElementDesc& desc) {
              auto* prop = scene.CreateObject("Prop", parent);
              engine::SceneObject* look =
                  engine::Spawn(DecorationTemplate(desc.settings.at("look").get<std::string>()), prop);
              if (look) look->transform().SetLocalScale(engine::vec3(desc.settings.at("scale").get<float>()));
              return prop;
            }}}};
}

// Test turrets that only fire at the runner (see content/templates/ThrowerTurret.h).
ManagerKind Throwers() {
  return {"throwers",
          {},
          [](engine::Scene& scene, engine::SceneObject* root, const ManagerDesc&) {
            return BuildThrowerTurretManager(scene, root);
          },
          {{"thrower",
            {Number("rate", 0.1, 20.0, 1.5), Number("range", 1.0, 300.0, 40.0), Number("speed", 1.0, 100.0, 14.0),
             Number("damage", 0.0, 1000.0, 1.0), Number("turn", -60.0, 60.0, 0.0)},
            [](engine::Scene& scene, engine::SceneObject* parent, const ElementDesc& desc) {
              const auto& s = desc.settings;
              return BuildThrowerTurret(scene, parent,
                                        {s.at("rate").get<float>(), s.at("range").get<float>(),
                                         s.at("speed").get<float>(), s.at("damage").get<float>(),
                                         s.at("turn").get<float>()});
            }}}};
}

}  // namespace

LevelKinds::LevelKinds() {
  Add(Scenery());
  Add(Throwers());
}

void LevelKinds::Add(ManagerKind kind) {
  Remove(kind.name);
  kinds_.push_back(std::move(kind));
}

bool LevelKinds::Remove(const std::string& name) {
  return std::erase_if(kinds_, [&](const ManagerKind& k) { return k.name == name; }) > 0;
}

const ManagerKind* LevelKinds::Find(const std::string& name) const {
  for (const auto& k : kinds_)
    if (k.name == name) return &k;
  return nullptr;
}

std::vector<std::string> LevelKinds::Names() const {
  std::vector<std::string> names;
  for (const auto& k : kinds_) names.push_back(k.name);
  return names;
}

}  // namespace content
