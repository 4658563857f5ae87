/*
 * Defines the kinds of manager and element that a level file can name, checks their settings and
 * builds their scene objects. Each kind pairs a list of setting fields with callbacks:
 * ReadSettings turns the file's JSON into an object with defaults filled in, and the callbacks
 * then read it by the same names with at(). A setting's name, its type and the callback that reads
 * it therefore have to change together. One callback makes the manager under the level's root and
 * another makes a single element under a given parent; some kinds add a third that adjusts the
 * element once it stands on the road. The table is filled when LevelKinds is constructed and
 * searched by name.
 */
#include "content/load/LevelKinds.h"

#include <algorithm>
#include <cmath>

#include "content/templates/Decorations.h"
#include "content/templates/Enemies.h"
#include "content/templates/EvolveTurrets.h"
#include "content/templates/Turrets.h"
#include "content/templates/MathGates.h"
#include "content/templates/Obstacles.h"
#include "content/templates/MiniGames.h"
#include "content/templates/SwordGates.h"
#include "game/core/config/GameConfigs.h"
#include "game/gates/MathGateType.h"
#include "content/templates/ThrowerTurret.h"
#include "engine/core/Log.h"
#include "game/elements/EnemyManager.h"
#include "game/elements/ObstacleManager.h"
#include "game/elements/TurretManager.h"
#include "game/runner/RunnerLevelManagerBase.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace content {

using nlohmann::json;

// Both bounds are inclusive. A null fallback makes the setting required; any other fallback goes
// into the result without passing CheckValue, so it must itself fit the type and the range.
SettingField Number(std::string name, double min, double max, json fallback) {
  return {std::move(name), SettingField::Type::Number, min, max, std::move(fallback), {}, {}};
}

// The bounds are held as doubles, as for Number, but CheckValue also asks for a JSON integer, so 3
// is accepted and 3.0 is refused.
SettingField Integer(std::string name, double min, double max, json fallback) {
  return {std::move(name), SettingField::Type::Integer, min, max, std::move(fallback), {}, {}};
}

// The zero bounds are placeholders: the Bool case of CheckValue returns before any range is looked
// at.
SettingField Flag(std::string name, json fallback) {
  return {std::move(name), SettingField::Type::Bool, 0.0, 0.0, std::move(fallback), {}, {}};
}

// Names are compared exactly, case included. A fallback other than null should be one of the
// choices, since it is not looked up in them.
SettingField Choice(std::string name, std::vector<std::string> choices, json fallback) {
  return {std::move(name), SettingField::Type::Choice, 0.0, 0.0, std::move(fallback), std::move(choices), {}};
}

// Here min and max limit the number of entries, and `items` describes the fields of each entry. A
// fallback list would be copied whole, without defaults being filled into its entries.
SettingField List(std::string name, std::size_t minCount, std::size_t maxCount, SettingFields items, json fallback) {
  SettingField field{std::move(name), SettingField::Type::List, static_cast<double>(minCount),
                     static_cast<double>(maxCount), std::move(fallback), {}, std::move(items)};
  return field;
}

namespace {

// Quotes each name for a problem message: x and y become "x", "y", and an empty list gives an
// empty string.
std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
  return out;
}

// Checks one present value against its field; false (after reporting) when it does not fit. A list
// is written to `out` with each entry's defaults filled in.
bool CheckValue(JsonReader& r, const SettingField& field, const json& value, const std::string& at, json& out) {
  // Scalars are passed on exactly as written, so a whole number given to a Number field stays a
  // JSON integer until a callback converts it with get<float>(). The List case replaces this copy.
  out = value;
  switch (field.type) {
    case SettingField::Type::List: {
      if (!value.is_array()) {
        r.Problem(at, std::string("expected a list, got ") + value.type_name());
        return false;
      }
      const double count = static_cast<double>(value.size());
      // Both ends are allowed: with the bounds 1 to 4 of a gate's `subs`, an empty list and a list
      // of five are refused.
      if (count < field.min || count > field.max) {
        r.Problem(at, engine::Str("must hold ", field.min, " to ", field.max, " entries, got ", value.size()));
        return false;
      }
      // ReadSettings has no failure result, so the growth of the problem list tells whether an
      // entry was bad. One bad entry rejects the whole list, but the loop still visits the rest,
      // so their problems are reported in the same run.
      const std::size_t before = r.Problems().size();
      out = json::array();
      for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(ReadSettings(r, &value[i], JsonReader::Child(at, i), field.items));
      return r.Problems().size() == before;
    }
    case SettingField::Type::Bool:
      if (value.is_boolean()) return true;
      r.Problem(at, std::string("expected true or false, got ") + value.type_name());
      return false;
    case SettingField::Type::Choice:
      // The string test has to come first, because get<std::string>() throws on any other JSON
      // type.
      if (value.is_string() &&
          std::find(field.choices.begin(), field.choices.end(), value.get<std::string>()) != field.choices.end())
        return true;
      r.Problem(at, "expected one of " + Join(field.choices) + ", got " + value.dump());
      return false;
    case SettingField::Type::Integer:
    case SettingField::Type::Number: {
      const bool integer = field.type == SettingField::Type::Integer;
      // The integer test applies to Integer fields alone; a Number field takes whole numbers and
      // fractions alike.
      if (!value.is_number() || (integer && !value.is_number_integer())) {
        r.Problem(at, std::string(integer ? "expected a whole number, got " : "expected a number, got ") +
                          value.type_name());
        return false;
      }
      const double d = value.get<double>();
      // NaN compares false with both bounds and would pass the range test, so finiteness is
      // checked separately.
      if (!std::isfinite(d) || d < field.min || d > field.max) {
        r.Problem(at, engine::Str("must lie in [", field.min, ", ", field.max, "], got ", value.dump()));
        return false;
      }
      return true;
    }
  }
  // Every case above returns, so this is reached only by a type value outside the enum.
  return false;
}

}  // namespace

// Works in two passes: the first reports names that no field has, the second walks the fields and
// fills the result. `settings` may be null, which means nothing was given. A field that is missing
// without a fallback, or whose value does not fit, is left out of the result, so callers may rely
// on at() only when no problem was added.
json ReadSettings(JsonReader& r, const json* settings, const std::string& pointer, const SettingFields& fields) {
  json out = json::object();
  // A value that is not an object is treated as absent from here on, so the second pass still runs
  // and uses fallbacks or reports required fields.
  if (settings && !r.IsObject(*settings, pointer)) settings = nullptr;
  if (settings) {
    for (auto it = settings->begin(); it != settings->end(); ++it) {
      // Comments are skipped before the name check, otherwise each would be reported as an unknown
      // setting.
      if (r.IsComment(it.key(), *it, pointer)) continue;
      const bool known = std::any_of(fields.begin(), fields.end(), [&](const SettingField& f) {
                           return f.name == it.key();
                         });
      // An unknown name is a problem rather than being ignored, so a misspelt setting cannot
      // quietly leave its default in force.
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
      // The checked copy reaches the result only if it passed. A value that was refused does not
      // get the fallback instead; the name stays absent.
      if (json checked; CheckValue(r, field, *value, at, checked)) out[field.name] = std::move(checked);
    } else if (field.fallback.is_null()) {
      r.Problem(at, "is missing");
    } else {
      // Filling in the default here is what lets the build callbacks use at() for settings the
      // file never mentions.
      out[field.name] = field.fallback;
    }
  }
  return out;
}

// Gives the first element kind with this exact name, or null. The pointer refers into this kind,
// so it must not outlive it.
const ElementKind* ManagerKind::FindElement(const std::string& kind) const {
  for (const auto& e : elements)
    if (e.name == kind) return &e;
  return nullptr;
}

// The table is built on the first call, and every caller shares the one object, so a kind added or
// removed through it is seen by later lookups.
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
    // The placements are looked up afresh at each refresh, so a prop needs no registration with
    // this manager, only a place beneath its object.
    for (auto* placement : sceneObject().GetComponentsInChildren<game::RunnerLevelObjectTransform>(true))
      placement->UpdateTransform();
  }
};

// `look` has a null fallback and must be given, while `scale` defaults to 1. The allowed looks are
// taken from DecorationNames() once, when this kind is built.
ManagerKind Scenery() {
  return {"scenery",
          {},
          [](engine::Scene& scene, engine::SceneObject* root, const ManagerDesc&) {
            return scene.CreateObject("Scenery", root)->AddComponent<SceneryManager>();
          },
          {{"prop",
            {Choice("look", DecorationNames(), nullptr), Number("scale", 0.1, 5.0, 1.0)},
            [](engine::Scene& scene, engine::SceneObject* parent, const ElementDesc& desc) {
              // The look is spawned beneath an empty holder, so the authored scale goes on the
              // look and leaves the holder's own transform alone. If no look is spawned, the empty
              // holder is still returned.
              auto* prop = scene.CreateObject("Prop", parent);
              engine::SceneObject* look =
                  engine::Spawn(DecorationTemplate(desc.settings.at("look").get<std::string>()), prop);
              if (look) look->transform().SetLocalScale(engine::vec3(desc.settings.at("scale").get<float>()));
              return prop;
            }}}};
}

// The colours a road turret's foot ring can take.
const std::vector<std::pair<std::string, engine::vec4>>& RingColors() {
  // This table feeds both the allowed values of `ring` and the lookup at build time, so a new
  // colour needs just one row. The names are what level files write; renaming one makes files that
  // use it fail the check. Components are red, green, blue and alpha from 0 to 1.
  static const std::vector<std::pair<std::string, engine::vec4>> colors{
      {"white", {1.f, 1.f, 1.f, 1.f}},   {"red", {1.f, 0.2f, 0.2f, 1.f}},    {"blue", {0.2f, 0.5f, 1.f, 1.f}},
      {"green", {0.25f, 0.9f, 0.3f, 1.f}}, {"yellow", {1.f, 0.9f, 0.2f, 1.f}}, {"purple", {0.7f, 0.3f, 1.f, 1.f}}};
  return colors;
}

// Derives the choices from the table, so a name that passes the check always has a colour.
std::vector<std::string> RingColorNames() {
  std::vector<std::string> names;
  for (const auto& [name, _] : RingColors()) names.push_back(name);
  return names;
}

// Turrets standing on the road on their own; they turn to the runner in front of them and fire.
ManagerKind Turrets() {
  return {"turrets",
          {},
          [](engine::Scene& scene, engine::SceneObject* root, const ManagerDesc&) {
            return scene.CreateObject("Turrets", root)->AddComponent<game::TurretManager>();
          },
          {{"turret",
            {Choice("ring", RingColorNames(), "white")},
            [](engine::Scene&, engine::SceneObject* parent, const ElementDesc& desc) -> engine::SceneObject* {
              // Spawn can give null, which is passed on to the caller as a null object. The
              // mount's turret is tested separately below, and a mount without one keeps its look.
              game::RoadTurret* mount = engine::Spawn(content::RoadTurretTemplate(), parent);
              if (!mount) return nullptr;
              const std::string ring = desc.settings.at("ring").get<std::string>();
              for (const auto& [name, color] : RingColors())
                if (name == ring && mount->turret) mount->turret->SetActiveTurretVisualGroundedMeshRendererColor(color);
              return &mount->sceneObject();
            }}}};
}

// Soldiers on the road who shoot straight ahead once play starts, and drop money when killed.
ManagerKind Enemies() {
  return {"enemies",
          {},
          [](engine::Scene& scene, engine::SceneObject* root, const ManagerDesc&) {
            // The money template is set once on the manager, while the amount a soldier is worth
            // is set on each enemy.
            auto* manager = scene.CreateObject("Enemies", root)->AddComponent<game::EnemyManager>();
            manager->moneyRollCollectableTemplate = content::MoneyRollTemplate();
            return manager;
          },
          {{"enemy",
            {Number("health", 0.1, 1e6, 10.0), Number("moneyReward", 0.0, 1e6, 10.0), Flag("moving", false),
             Number("moveSpeed", 0.1, 30.0, 1.0), Number("fadeDuration", 0.0, 10.0, 1.0),
             Number("buryDelay", 0.0, 10.0, 1.0), Number("buryDuration", 0.05, 10.0, 1.0)},
            [](engine::Scene&, engine::SceneObject* parent, const ElementDesc& desc) -> engine::SceneObject* {
              game::Enemy* enemy = engine::Spawn(content::EnemyTemplate(), parent);
              if (!enemy) return nullptr;
              const nlohmann::json& s = desc.settings;
              // These values replace the template's on the spawned enemy. They have to be set
              // before Revalidate() below, which would otherwise show the health the template came
              // with.
              enemy->health = s.at("health").get<float>();
              enemy->moneyReward = s.at("moneyReward").get<float>();
              enemy->isMoving = s.at("moving").get<bool>();
              enemy->moveSpeed = s.at("moveSpeed").get<float>();
              enemy->enemyFadeInToBackgroundDuration = s.at("fadeDuration").get<float>();
              enemy->buryStartDelay = s.at("buryDelay").get<float>();
              enemy->buryDuration = s.at("buryDuration").get<float>();
              enemy->Revalidate();  // the health number shows in the level as authored
              return &enemy->sceneObject();
            }}}};
}

// Evolve turrets: a turret behind a column of army crates that deflected shots break for evolve
// progress. Crate health and evolve values come from the tuning tables, crate by crate.
ManagerKind EvolveTurrets() {
  // Uses the same manager component as the plain turrets, but on an object of its own, so the two
  // kinds are managed apart.
  return {"evolveTurrets",
          {},
          [](engine::Scene& scene, engine::SceneObject* root, const ManagerDesc&) {
            return scene.CreateObject("EvolveTurrets", root)->AddComponent<game::TurretManager>();
          },
          {{"evolveTurret",
            {Integer("crates", 0, 8, 3), Number("minScale", 0.3, 3.0, 0.8), Number("maxScale", 0.3, 3.0, 1.2),
             Number("extraShootRange", 0.0, 200.0, 0.0), Integer("mines", 1, 12, 3)},
            [](engine::Scene&, engine::SceneObject* parent, const ElementDesc& desc) -> engine::SceneObject* {
              const json& s = desc.settings;
              // The settings go into the template itself rather than onto the spawned object. They
              // are passed by position, so their order must follow the template's parameter:
              // crates, smallest scale, largest scale, extra range, mines. Zero crates is a
              // permitted value.
              game::EvolveTurret* mount = engine::Spawn(
                  EvolveTurretTemplate({s.at("crates").get<int>(), s.at("minScale").get<float>(),
                                        s.at("maxScale").get<float>(), s.at("extraShootRange").get<float>(),
                                        s.at("mines").get<int>()}),
                  parent);
              return mount ? &mount->sceneObject() : nullptr;
            },
            // The crates take their sizes once the column stands on the road.
            [](engine::SceneObject& element) {
              if (auto* mount = element.GetComponent<game::EvolveTurret>()) mount->Revalidate();
            }}}};
}

// Math gates: one element per gate across the road, its sub gates listed left to right.
const std::vector<std::string> kGateTypeChoices{"generic", "power", "range", "rate"};
// These names are translated by GateOperation; a new operation has to be added in both places.
const std::vector<std::string> kGateOperationChoices{"add", "subtract", "multiply", "divide", "none"};
// Serves both as the upper limit of the `layers` setting and as the divisor for a sub gate's
// health in BuildGate, so raising it also lowers the health that a given number of layers stands
// for.
constexpr int kMaxGateLayers = 5;

// Any name not tested here becomes Add. That covers "add" itself, but it also means an operation
// listed in the choices and forgotten here would silently add.
game::MathGateSub::MathOperation GateOperation(const std::string& name) {
  using Op = game::MathGateSub::MathOperation;
  if (name == "subtract") return Op::Substract;
  if (name == "multiply") return Op::Multiply;
  if (name == "divide") return Op::Divide;
  if (name == "none") return Op::None;
  return Op::Add;
}

// Turns each entry of `subs` into one item of data and one of looks. The two lists are filled
// together in file order, so the same index describes the same sub gate in both.
engine::SceneObject* BuildGate(engine::Scene&, engine::SceneObject* parent, const ElementDesc& desc) {
  const float gateWidth = desc.settings.at("gateWidth").get<float>();
  // Without a GameConfigs instance the full health is 100, so a gate can also be built where the
  // configs have not been set up.
  const float maxHealth =
      game::GameConfigs::HasInstance() ? game::GameConfigs::Instance().MathGateLayeredMaxHealth : 100.f;
  std::vector<game::MathGate::MathGateData> datas;
  std::vector<MathGateSubLook> looks;
  for (const json& sub : desc.settings.at("subs")) {
    // The position in kGateTypeChoices is used as the index into kMathGateTypeNames, so both must
    // keep the same order: "range" is entry 2 in the first and takes entry 2 of the second. The
    // search always succeeds for settings that passed ReadSettings.
    const auto type = std::find(kGateTypeChoices.begin(), kGateTypeChoices.end(), sub.at("type").get<std::string>());
    datas.push_back({game::kMathGateTypeNames[type - kGateTypeChoices.begin()],
                     GateOperation(sub.at("operation").get<std::string>()), sub.at("number").get<float>(),
                     sub.at("hidden").get<bool>()});
    const int layers = sub.at("layers").get<int>();
    // Health is the share of the full value that the layers make up: with a full value of 100, two
    // of five layers give 40, five give 100 and none gives 0. The cast keeps the arithmetic in
    // floating point.
    looks.push_back({gateWidth, layers, maxHealth * static_cast<float>(layers) / kMaxGateLayers,
                     sub.at("turret").get<bool>()});
  }
  game::MathGate* gate = engine::Spawn(MathGateTemplate(std::move(datas), std::move(looks), gateWidth), parent);
  return gate ? &gate->sceneObject() : nullptr;
}

ManagerKind Gates() {
  // `gateWidth` is the width of one sub gate, not of the whole gate. `subs` has no default, so a
  // gate must list between one and four; within an entry every setting may be left out.
  ElementKind gate{"gate",
                   {Number("gateWidth", 1.0, 10.0, 4.0),
                    List("subs", 1, 4,
                         {Choice("type", kGateTypeChoices, "generic"), Choice("operation", kGateOperationChoices, "add"),
                          Number("number", 0.0, 10000.0, 1.0), Flag("hidden", false),
                          Integer("layers", 0, kMaxGateLayers, 0), Flag("turret", false)},
                         nullptr)},
                   BuildGate,
                   // A gate faces along the road (its first sub gate on the runner's left) and is as
                   // wide as its sub gates together.
                   [](engine::SceneObject& element) {
                     auto* gate = element.GetComponent<game::MathGate>();
                     if (!gate) return;
                     gate->RunnerLevelObjectTransform()->lookForward = true;
                     gate->ApplyAuthoringLayout();
                   }};
  // Gives the width across the road from the settings alone, before any object exists: three sub
  // gates of width 4 take up 12. The list check guarantees at least one sub gate.
  gate.across = [](const json& settings) {
    return settings.at("gateWidth").get<float>() * static_cast<float>(settings.at("subs").size());
  };
  return {"gates",
          {},
          [](engine::Scene& scene, engine::SceneObject* root, const ManagerDesc&) {
            return BuildMathGateManager(scene, root);
          },
          {std::move(gate)}};
}

// Test turrets that only fire at the runner (see content/templates/ThrowerTurret.h).
ManagerKind Throwers() {
  // Range and speed must stay above zero through their lower bounds, while `turn` is signed, with
  // 0 as its default.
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
              // The five values are passed by position, so their order must match the parameter of
              // BuildThrowerTurret: rate, range, speed, damage, turn.
              return BuildThrowerTurret(scene, parent,
                                        {s.at("rate").get<float>(), s.at("range").get<float>(),
                                         s.at("speed").get<float>(), s.at("damage").get<float>(),
                                         s.at("turn").get<float>()});
            }}}};
}

// Sword gates: each gives `rewardSwords` swords of its level (raised by shots) when passed.
ManagerKind SwordGates() {
  return {"swordGates",
          {},
          [](engine::Scene& scene, engine::SceneObject* root, const ManagerDesc&) {
            return BuildSwordGateManager(scene, root);
          },
          {{"swordGate",
            {Integer("level", 1, 100, 1), Integer("rewardSwords", 1, 5, 1)},
            [](engine::Scene&, engine::SceneObject* parent, const ElementDesc& desc) -> engine::SceneObject* {
              // Level and reward are both integers passed by position to the template; swapping
              // them would still compile.
              game::SwordGate* gate = engine::Spawn(
                  SwordGateTemplate(desc.settings.at("level").get<int>(), desc.settings.at("rewardSwords").get<int>()),
                  parent);
              return gate ? &gate->sceneObject() : nullptr;
            },
            // A sword gate faces along the road, its labels toward the runner.
            [](engine::SceneObject& element) {
              auto* gate = element.GetComponent<game::SwordGate>();
              // An element without a gate or without its placement component is left as it stands.
              // Otherwise the facing is set first, so that Revalidate() works with it.
              if (!gate || !gate->RunnerLevelObjectTransform()) return;
              gate->RunnerLevelObjectTransform()->lookForward = true;
              gate->Revalidate();
            }}}};
}

// Obstacles and speed bands: things on the road that knock the runner back (and wear out) or change
// its speed while it is on them. They face along the road, so their sides are the runner's.
const std::vector<std::string> kSpinAxisChoices{"x", "y", "z"};
// The choices offered to level files and the lookup in PatrolEase both come from this table, so
// one new row adds an ease.
const std::vector<std::pair<std::string, engine::Ease>>& PatrolEases() {
  using engine::Ease;
  static const std::vector<std::pair<std::string, Ease>> eases{
      {"linear", Ease::Linear}, {"inOutSine", Ease::InOutSine}, {"inOutQuad", Ease::InOutQuad}, {"outBounce", Ease::OutBounce}};
  return eases;
}

std::vector<std::string> PatrolEaseNames() {
  std::vector<std::string> names;
  for (const auto& [name, _] : PatrolEases()) names.push_back(name);
  return names;
}

// The final Linear is a fallback for names outside the table, which the choice check on `ease`
// already refuses.
engine::Ease PatrolEase(const std::string& name) {
  for (const auto& [choice, ease] : PatrolEases())
    if (choice == name) return ease;
  return engine::Ease::Linear;
}

// Faces along the road and is placed again from its own sizes.
void PlaceObstacle(engine::SceneObject& element) {
  // Looks for the base class, which lets the still, the moving and the speed band kinds share this
  // one step.
  auto* obstacle = element.GetComponent<game::ObstacleBase>();
  if (!obstacle || !obstacle->GetRunnerLevelObjectTransform()) return;
  // Has to be set before Revalidate(), which places the obstacle again and would otherwise do so
  // with the old facing.
  obstacle->GetRunnerLevelObjectTransform()->lookForward = true;
  obstacle->Revalidate();
}

ManagerKind Obstacles() {
  using game::ObstacleRotator;
  ElementKind still{"obstacle",
                    {Choice("look", StaticObstacleLooks(), "barrier"), Number("spinSpeed", 0.0, 720.0, 0.0),
                     Choice("spinAxis", kSpinAxisChoices, "y")},
                    [](engine::Scene&, engine::SceneObject* parent, const ElementDesc& desc) -> engine::SceneObject* {
                      const json& s = desc.settings;
                      // The index of the name is cast straight to the enum, so "x", "y" and "z"
                      // must stay in the order of ObstacleRotator::Axis; "z", for example, becomes
                      // the value 2.
                      const auto axis = static_cast<ObstacleRotator::Axis>(
                          std::find(kSpinAxisChoices.begin(), kSpinAxisChoices.end(), s.at("spinAxis").get<std::string>()) -
                          kSpinAxisChoices.begin());
                      game::ObstacleStatic* obstacle = engine::Spawn(
                          StaticObstacleTemplate(s.at("look").get<std::string>(), s.at("spinSpeed").get<float>(), axis),
                          parent);
                      return obstacle ? &obstacle->sceneObject() : nullptr;
                    },
                    PlaceObstacle};
  ElementKind moving{
      "movingObstacle",
      {Number("startX", -10.0, 10.0, -1.5), Number("endX", -10.0, 10.0, 1.5), Number("moveSpeed", 0.1, 30.0, 2.0),
       Choice("ease", PatrolEaseNames(), "inOutSine"), Number("spinSpeed", 0.0, 720.0, 0.0)},
      [](engine::Scene&, engine::SceneObject* parent, const ElementDesc& desc) -> engine::SceneObject* {
        const json& s = desc.settings;
        game::ObstacleDynamic* obstacle = engine::Spawn(
            DynamicObstacleTemplate({s.at("startX").get<float>(), s.at("endX").get<float>(), s.at("moveSpeed").get<float>(),
                                     PatrolEase(s.at("ease").get<std::string>()), s.at("spinSpeed").get<float>()}),
            parent);
        return obstacle ? &obstacle->sceneObject() : nullptr;
      },
      // The whole patrol stays on the road.
      [](engine::SceneObject& element) {
        auto* obstacle = element.GetComponent<game::ObstacleDynamic>();
        if (!obstacle || !obstacle->GetRunnerLevelObjectTransform()) return;
        // The width is taken evenly about the centre from the end that lies farther out. A patrol
        // from -1.5 to 1.5 has reach 1.5 and width 3 plus the obstacle's size; one from 1 to 3 has
        // reach 3 and width 6 plus that size, although it uses one side.
        const float reach = std::max(std::abs(obstacle->start.x), std::abs(obstacle->end.x));
        // Must precede PlaceObstacle, whose Revalidate() places the obstacle from its sizes; set
        // afterwards, the wider span would not count in that placement.
        obstacle->GetRunnerLevelObjectTransform()->objectWidth = 2.f * reach + kDynamicObstacleSize;
        PlaceObstacle(element);
      }};
  ElementKind band{"speedBand",
                   {Choice("direction", {"forward", "backward"}, "forward"), Number("length", 1.0, 100.0, 6.0),
                    Number("width", 0.5, 20.0, 3.0)},
                   [](engine::Scene&, engine::SceneObject* parent, const ElementDesc& desc) -> engine::SceneObject* {
                     // `length` and `width` here are the band's own settings, separate from the
                     // fields of the same names that every ElementDesc carries.
                     const json& s = desc.settings;
                     // The choice check leaves just two values, so whatever is not "backward" is
                     // "forward".
                     const auto direction = s.at("direction").get<std::string>() == "backward"
                                                ? game::ObstacleSpeedBand::Direction::Backward
                                                : game::ObstacleSpeedBand::Direction::Forward;
                     game::ObstacleSpeedBand* speedBand = engine::Spawn(
                         SpeedBandTemplate(direction, s.at("length").get<float>(), s.at("width").get<float>()), parent);
                     return speedBand ? &speedBand->sceneObject() : nullptr;
                   },
                   PlaceObstacle};
  return {"obstacles",
          {},
          [](engine::Scene& scene, engine::SceneObject* root, const ManagerDesc&) {
            return scene.CreateObject("Obstacles", root)->AddComponent<game::ObstacleManager>();
          },
          {std::move(still), std::move(moving), std::move(band)}};
}

// The harvest mini game: crates on a run-up before a station fill while the runner walks near
// them, ride the belt beside the road into the station and level the mini game up on its gate.
ManagerKind MiniGame() {
  // Unlike the other kinds in this table, this one has settings on the manager itself; they are
  // read from the ManagerDesc and apply to the whole mini game.
  return {"miniGame",
          {Number("runUp", 4.0, 200.0, 16.0), Number("gatherRadius", 0.5, 10.0, 2.5),
           Number("gatherPerSecond", 0.0, 10000.0, 60.0)},
          [](engine::Scene& scene, engine::SceneObject* root, const ManagerDesc& desc) {
            const json& s = desc.settings;
            game::HarvestMiniGame* miniGame = BuildHarvestMiniGame(
                scene, root,
                {s.at("runUp").get<float>(), s.at("gatherRadius").get<float>(), s.at("gatherPerSecond").get<float>()});
            // The callback hands back the item manager rather than the mini game that owns it,
            // since the level's manager is what is asked for here.
            return miniGame->itemManager.Get();
          },
          {{"station",
            {},
            [](engine::Scene& scene, engine::SceneObject* parent, const ElementDesc&) {
              // The station is built without settings; its layout waits for the step after
              // placing, when its position on the road is known.
              return BuildHarvestStation(scene, parent);
            },
            [](engine::SceneObject& element) { LayOutHarvestStation(element); },
            1},  // one mini game a level
           {"item",
            {},
            [](engine::Scene&, engine::SceneObject* parent, const ElementDesc&) -> engine::SceneObject* {
              game::HarvestMiniGameItem* item = engine::Spawn(HarvestMiniGameItemTemplate(), parent);
              return item ? &item->sceneObject() : nullptr;
            }}}};
}

// Each kind's share of the frame: a level with every kind at its cap, each element with its dearest
// settings, plays within 4 ms a frame of logic and physics and 300 MB (bench_level_caps). What one
// costs, measured there alone: an evolve turret with eight crates 0.14 ms a frame, a gate of four
// layered sub gates with turrets 0.02 ms and 0.5 MB, a sword gate 0.02 ms, a soldier 0.005 ms, a road
// turret 0.001 ms, a spinning or patrolling obstacle 0.001 ms, a speed band 0.0004 ms, a thrower or a
// prop well under that; forty mini-game crates with their station 0.016 ms together. The other kinds
// fill most of the share, so obstacles and bands stop at 40 each. Kinds that set a cap of their own keep it.
ManagerKind Capped(ManagerKind kind, std::size_t cap) {
  // The largest size_t marks a cap that was never set. In the mini game the station therefore
  // keeps its 1, while the item kind takes the 40 passed in.
  for (ElementKind& element : kind.elements)
    if (element.cap == std::numeric_limits<std::size_t>::max()) element.cap = cap;
  return kind;
}

}  // namespace

// The order of these calls is the order that Names() reports. A cap applies to each element kind
// separately, so the 40 for obstacles holds for still ones, moving ones and speed bands in turn,
// not for their sum.
LevelKinds::LevelKinds() {
  Add(Capped(Scenery(), 1000));
  Add(Capped(Turrets(), 80));
  Add(Capped(Enemies(), 80));
  Add(Capped(EvolveTurrets(), 4));
  Add(Capped(Gates(), 40));
  Add(Capped(Throwers(), 60));
  Add(Capped(SwordGates(), 25));
  Add(Capped(Obstacles(), 40));
  Add(Capped(MiniGame(), 40));
}

void LevelKinds::Add(ManagerKind kind) {
  // Removing first keeps names unique, so adding a kind under an existing name replaces it. The
  // replacement goes to the end of the table instead of the old position.
  Remove(kind.name);
  kinds_.push_back(std::move(kind));
}

bool LevelKinds::Remove(const std::string& name) {
  // The result tells whether anything was removed; an unknown name changes nothing and gives
  // false.
  return std::erase_if(kinds_, [&](const ManagerKind& k) { return k.name == name; }) > 0;
}

// Returns null for an unknown name. The pointer refers into the table itself, so look the kind up
// again after an Add or Remove instead of keeping it.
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
