/*
 * Offers a running game's levels, upgrades, tuning, camera and money as numeric options and
 * buttons in the debug console. OnStartup creates one shared instance and registers it;
 * registration turns each table row into a console entry whose closures call back into that
 * instance. Getters and setters find their target anew at each call, and yield nullopt or do
 * nothing when it is absent. Values pass through the property table as optional doubles and become
 * int or float again at its edges. The setters raise no change event themselves; RefreshAll does
 * so for every row.
 */
#include "game/utilities/debug/DebugOptions.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/debug/Console.h"
#include "game/core/config/FieldTable.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/level/GameplayController.h"
#include "game/economy/UpgradeItems.h"
#include "game/economy/UpgradesController.h"
#include "game/runner/roads/EndingAreaBase.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/feedback/CameraController.h"
#include "game/player/MainPlayerController.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/runner/RunnerLevel.h"

namespace game {
namespace {

// Null until the first OnStartup and not replaced afterwards, which keeps the raw this pointers
// held by the console's closures valid between scenes.
std::unique_ptr<DebugOptions> s_current;

// Everything below is looked up on each call: levels, players and cameras come and go under the sheet.
GameManager* Game() { return GameManager::ExistingInstance(); }

// The cast yields null when the game's controller is of another type, so callers treat that case
// like having no game.
GameplayController* Gameplay() {
  GameManager* game = Game();
  return game ? dynamic_cast<GameplayController*>(game->gameplayController.Get()) : nullptr;
}

CameraController* Camera() {
  GameplayController* gameplay = Gameplay();
  return gameplay ? gameplay->cameraController.Get() : nullptr;
}

// The item is chosen by its type alone. Any missing link in the chain gives null, which callers
// must check.
template <class Item>
Item* Upgrade() {
  GameplayController* gameplay = Gameplay();
  UpgradesController* upgrades = gameplay ? gameplay->upgradesController.Get() : nullptr;
  return upgrades ? upgrades->GetUpgradeItem<Item>() : nullptr;
}

template <class Item>
std::optional<int> ReadableLevelOf() {
  if (Item* item = Upgrade<Item>()) return item->ReadableLevelIndex();
  return std::nullopt;
}

// A double holds each int and float value exactly, so one getter type can serve both kinds of
// property.
template <typename T>
std::optional<double> AsNumber(const std::optional<T>& value) {
  if (value) return static_cast<double>(*value);
  return std::nullopt;
}

// A camera goal field read and written through a member pointer.
template <typename T>
std::optional<T> CameraField(T CameraController::*field) {
  if (CameraController* camera = Camera()) return camera->*field;
  return std::nullopt;
}
// Without a camera the value is dropped, not kept for the next one.
template <typename T>
void SetCameraField(T CameraController::*field, T value) {
  if (CameraController* camera = Camera()) camera->*field = value;
}

std::optional<float> TuningField(float GameConfigs::*field) {
  if (GameConfigs::HasInstance()) return GameConfigs::Instance().*field;
  return std::nullopt;
}

using Self = DebugOptions;
using Property = DebugOptions::Property;

// Rounds to the nearest whole number, halves away from zero: 2.6 and 2.5 give 3, where a plain
// cast would give 2. The range is only passed on to the console; a direct call of the row's setter
// is not limited by it.
Property IntProperty(std::string_view category, std::string_view name, std::optional<int> (Self::*get)() const,
                     void (Self::*set)(int), std::optional<DebugOptions::NumberRangeAttribute> range = std::nullopt) {
  return Property{category, name, [get](const Self& self) { return AsNumber((self.*get)()); },
                  [set](Self& self, double value) { (self.*set)(static_cast<int>(std::lround(value))); }, true, range, false};
}

Property FloatProperty(std::string_view category, std::string_view name, std::optional<float> (Self::*get)() const,
                       void (Self::*set)(float)) {
  return Property{category, name,
                  [get](const Self& self) { return AsNumber((self.*get)()); },
                  [set](Self& self, double value) { (self.*set)(static_cast<float>(value)); }, false, std::nullopt};
}

struct Button {
  std::string_view category;
  std::string_view name;
  void (Self::*press)();
};

// Sets the order in which groups are registered. The names must match those in the property and
// button tables exactly, because a row whose category is not listed here never reaches the
// console.
constexpr std::string_view kCategories[] = {"Main Controls", "Level",  "Teleportation", "Upgrades",
                                            "Gameplay - Main Player", "Camera", "Cheats"};

const std::vector<Button>& Buttons() {
  static const std::vector<Button> buttons = {
      {"Main Controls", "ResetSaveData", &Self::ResetSaveData},
      {"Main Controls", "HardRestart", &Self::HardRestart},
      {"Level", "ReloadCurrentLevel", &Self::ReloadCurrentLevel},
      {"Teleportation", "TeleportToPreEnding", &Self::TeleportToPreEnding},
      {"Teleportation", "TeleportToEnding", &Self::TeleportToEnding},
      {"Cheats", "AddMoney_5K", &Self::AddMoney_5K},
      {"Cheats", "AddMoney_500K", &Self::AddMoney_500K},
  };
  return buttons;
}

}  // namespace

DebugOptions* DebugOptions::Current() { return s_current.get(); }

void DebugOptions::OnStartup() {
  // A later start keeps the instance, and with it the subscribers on its events, and only
  // registers it again.
  if (!s_current) s_current = std::make_unique<DebugOptions>();
  // A second scene in the same run (tests build many) finds the console as the first one left it.
  s_current->RegisterWithConsole();
}

const std::vector<Property>& DebugOptions::Properties() {
  // The runner's tuning gets drag fields, not sliders: its safe ranges (up to 1000 m/s) are far
  // wider than any value worth trying, and SetTuning refuses what lies outside them.
  static const std::vector<Property> properties = {
      IntProperty("Level", "JumpToLevel", &Self::JumpToLevel, &Self::SetJumpToLevel),
      IntProperty("Upgrades", "SetPowerUpgradeLevel", &Self::SetPowerUpgradeLevel, &Self::SetSetPowerUpgradeLevel),
      IntProperty("Upgrades", "SetRateUpgradeLevel", &Self::SetRateUpgradeLevel, &Self::SetSetRateUpgradeLevel),
      IntProperty("Upgrades", "SetRangeUpgradeLevel", &Self::SetRangeUpgradeLevel, &Self::SetSetRangeUpgradeLevel),
      IntProperty("Upgrades", "SetIncomeUpgradeLevel", &Self::SetIncomeUpgradeLevel, &Self::SetSetIncomeUpgradeLevel),
      FloatProperty("Gameplay - Main Player", "MainPlayerRunnerForwardSpeed", &Self::MainPlayerRunnerForwardSpeed,
                    &Self::SetMainPlayerRunnerForwardSpeed),
      FloatProperty("Gameplay - Main Player", "MainPlayerInputRadiusInInch", &Self::MainPlayerInputRadiusInInch,
                    &Self::SetMainPlayerInputRadiusInInch),
      FloatProperty("Camera", "Distance", &Self::Distance, &Self::SetDistance),
      FloatProperty("Camera", "Height", &Self::Height, &Self::SetHeight),
      FloatProperty("Camera", "PanAngle", &Self::PanAngle, &Self::SetPanAngle),
      FloatProperty("Camera", "TiltAngle", &Self::TiltAngle, &Self::SetTiltAngle),
      IntProperty("Camera", "PositionClampFactor", &Self::PositionClampFactor, &Self::SetPositionClampFactor,
                  NumberRangeAttribute{0, 100}),
  };
  return properties;
}

// Names are compared exactly, case included. The pointer stays valid for the rest of the run
// because the table is a constant static.
const Property* DebugOptions::FindProperty(std::string_view name) {
  for (const Property& property : Properties())
    if (property.name == name) return &property;
  return nullptr;
}

void DebugOptions::RegisterWithConsole() {
  engine::debug::Console& console = engine::debug::Console::Get();
  // Everything added below carries this as its owner, so removing by owner first keeps a second
  // registration from doubling the entries.
  console.RemoveContainer(this);
  // Walking the categories outside and the tables inside groups the entries: within a category
  // come its properties in table order, then its buttons.
  for (std::string_view category : kCategories) {
    for (const Property& property : Properties()) {
      if (property.category != category) continue;
      auto get = property.get;
      auto set = property.set;
      if (property.isInt) {
        std::optional<engine::debug::IntRange> range;
        if (property.range) range = engine::debug::IntRange{static_cast<int>(property.range->Min), static_cast<int>(property.range->Max)};
        // A console entry needs a plain number, so an absent level, item or camera shows as 0.
        console.AddInt(category, property.name, [this, get] { return static_cast<int>(get(*this).value_or(0)); },
                       [this, set](int value) { set(*this, value); }, range, this);
      } else {
        std::optional<engine::debug::FloatRange> range;
        if (property.range) range = engine::debug::FloatRange{static_cast<float>(property.range->Min), static_cast<float>(property.range->Max)};
        console.AddFloat(category, property.name, [this, get] { return static_cast<float>(get(*this).value_or(0.0)); },
                         [this, set](float value) { set(*this, value); }, range, this);
      }
    }
    // The press pointer is copied into the closure, which outlives this loop.
    for (const Button& button : Buttons())
      if (button.category == category)
        console.AddButton(category, button.name, [this, press = button.press] { (this->*press)(); }, this);
  }
  // Any change refreshes the whole console; which property changed does not matter here.
  _consoleRefresh = PropertyChanged.Subscribe([](DebugOptions*, std::string_view) { engine::debug::Console::Get().Refresh(); });
}

// Raises one change per row, so with the console subscribed the twelve properties cause twelve
// refreshes.
void DebugOptions::RefreshAll() {
  for (const Property& property : Properties()) OnPropertyChanged(property.name);
}

// Writes each current value back through its own setter, side effects included: unless its row is
// flagged out, JumpToLevel reloads the level even though the number stays the same.
void DebugOptions::ForceApplySetMethods() {
  for (const Property& property : Properties()) {
    if (property.dontForceApply) continue;
    // An absent value is skipped, not written as the 0 the console would show for it.
    if (const std::optional<double> value = property.get(*this)) property.set(*this, *value);
  }
}

// Two sets of listeners hear the same change in different forms: the first gets this object and
// the name, the second gets the name wrapped in an argument object.
void DebugOptions::OnPropertyChanged(std::string_view name) {
  if (PropertyChanged.SubscriberCount() > 0) PropertyChanged.Invoke(this, name);
  if (InterfacePropertyChangedEventHandler.SubscriberCount() > 0)
    InterfacePropertyChangedEventHandler.Invoke(this, PropertyChangedEventArgs{name});
}

void DebugOptions::ResetSaveData() {
  if (GameManager* game = Game()) game->ResetSaveData();
}

void DebugOptions::HardRestart() {
  if (GameManager* game = Game())
    if (ILevelSequence* levels = game->levelManager.Get()) levels->HardRestart();
}

// Levels are stored from 0 and shown from 1, so index 4 reads as 5. Without a level manager the
// number comes from the stored sequence instead.
std::optional<int> DebugOptions::JumpToLevel() const {
  GameManager* game = Game();
  if (!game) return std::nullopt;
  if (ILevelSequence* levels = game->levelManager.Get()) return levels->LinearLevelIndex() + 1;
  return StoredLevelSequence{}.LinearLevelIndex() + 1;
}

void DebugOptions::SetJumpToLevel(int level) {
  GameManager* game = Game();
  // Zero and below are ignored, since they would give a negative index. This also covers the 0
  // shown when there is no game.
  if (!game || level <= 0) return;
  // Declared as a named object so that the conditional below can refer to either sequence through
  // the shared interface without copying.
  StoredLevelSequence stored;
  ILevelSequence* levels = game->levelManager.Get();
  (levels ? *levels : stored).SetLinearLevelIndex(level - 1);
  // Comes after the index is written, so the retry finds the new level already chosen.
  ReloadCurrentLevel();
}

void DebugOptions::ReloadCurrentLevel() {
  if (GameManager* game = Game()) game->RetryGameplay();
}

void DebugOptions::TeleportToPreEnding() { Teleport(false); }
void DebugOptions::TeleportToEnding() { Teleport(true); }

void DebugOptions::Teleport(bool toEnding) {
  GameplayController* gameplay = Gameplay();
  MainPlayerController* player = gameplay ? gameplay->GetMainPlayerController() : nullptr;
  RunnerLevel* level = gameplay ? gameplay->CurrentLevel() : nullptr;
  RoadManager* roads = level ? level->roadManager : nullptr;
  // Any missing piece ends the call silently, before anything has moved.
  if (!player || !player->runnerFollower || !roads) return;
  // The cast gives both branches the common road type, which the conditional needs.
  const RoadBase* road = toEnding ? static_cast<const RoadBase*>(roads->EndingRoad()) : roads->PreEndingRoad();
  if (!road) return;
  float start = 0.f, end = 0.f;
  // Only the start is used. A road starting at 120 puts the runner at 119 for the ending and at
  // 115 for the pre-ending.
  roads->GetStartEndDistanceForRoad(road, start, end);
  // Just before the road, so the runner crosses onto it and the level hears the change.
  player->runnerFollower->TeleportToPosition(start - (toEnding ? 1.f : 5.f), 0.f);
  // Must follow the teleport, so that the camera updates from the runner's new place.
  if (CameraController* camera = gameplay->cameraController.Get()) camera->ForceUpdateInstantly();
}

// Reaches the wanted level by single steps through the item's own methods, not by writing a
// number, so each step's effects are applied. Nothing here limits the level from above.
void DebugOptions::SetUpgradeLevel(UpgradeItemBase* item, int level) {
  if (!item) return;
  // Level 1 is the floor: 1, 0 and -3 all become 1.
  const int target = level < 2 ? 1 : level;
  // Read once, because each step changes the item's level and the loops need a fixed count. From 2
  // to 5 the first loop runs for i = 2, 3 and 4; with equal levels it does not run.
  const int current = item->ReadableLevelIndex();
  if (target >= current) {
    // The first refused step ends the climb and keeps the levels gained so far, so a very large
    // number does not go on looping.
    for (int i = current; i < target; ++i)
      if (!item->ApplyUpgradeOneLevel()) return;
  } else {
    for (int i = target; i < current; ++i) item->DebugApplyDowngradeOneLevel();
  }
}

// In these pairs the single Set belongs to the property's name, so SetPowerUpgradeLevel is the
// getter and SetSetPowerUpgradeLevel the setter.
std::optional<int> DebugOptions::SetPowerUpgradeLevel() const { return ReadableLevelOf<PowerUpgradeItem>(); }
void DebugOptions::SetSetPowerUpgradeLevel(int level) { SetUpgradeLevel(Upgrade<PowerUpgradeItem>(), level); }
std::optional<int> DebugOptions::SetRateUpgradeLevel() const { return ReadableLevelOf<RateUpgradeItem>(); }
void DebugOptions::SetSetRateUpgradeLevel(int level) { SetUpgradeLevel(Upgrade<RateUpgradeItem>(), level); }
std::optional<int> DebugOptions::SetRangeUpgradeLevel() const { return ReadableLevelOf<RangeUpgradeItem>(); }
void DebugOptions::SetSetRangeUpgradeLevel(int level) { SetUpgradeLevel(Upgrade<RangeUpgradeItem>(), level); }
std::optional<int> DebugOptions::SetIncomeUpgradeLevel() const { return ReadableLevelOf<IncomeUpgradeItem>(); }
void DebugOptions::SetSetIncomeUpgradeLevel(int level) { SetUpgradeLevel(Upgrade<IncomeUpgradeItem>(), level); }

// The name finds the allowed range and the member pointer finds the value. Nothing checks that
// they belong together, so callers must pass a matching pair.
void DebugOptions::SetTuning(std::string_view name, float GameConfigs::*field, float newValue) {
  if (!GameConfigs::HasInstance()) return;
  // A reference to the live config value: the warning can show what is kept, and the final
  // assignment changes the config itself.
  float& value = GameConfigs::Instance().*field;
  // An out-of-range value is refused, not clamped to the nearest limit. A name missing from the
  // field table has no range, so its value is written unchecked.
  if (const auto* info = FindField(GameConfigs::Fields(), name))
    if (auto problem = RangeProblem(info->range, newValue)) {
      engine::LogWarning(engine::Str("DebugOptions: ", name, " kept at ", value, ": ", *problem));
      return;
    }
  value = newValue;
}

std::optional<float> DebugOptions::MainPlayerRunnerForwardSpeed() const {
  return TuningField(&GameConfigs::MainPlayerRunnerForwardSpeed);
}
void DebugOptions::SetMainPlayerRunnerForwardSpeed(float speed) {
  SetTuning("MainPlayerRunnerForwardSpeed", &GameConfigs::MainPlayerRunnerForwardSpeed, speed);
}
std::optional<float> DebugOptions::MainPlayerInputRadiusInInch() const {
  return TuningField(&GameConfigs::MainPlayerInputRadiusInInch);
}
void DebugOptions::SetMainPlayerInputRadiusInInch(float radius) {
  SetTuning("MainPlayerInputRadiusInInch", &GameConfigs::MainPlayerInputRadiusInInch, radius);
}

// The camera options write straight to the current controller without a range check, unlike the
// tuning above, and a new controller starts with its own values.
std::optional<float> DebugOptions::Distance() const { return CameraField(&CameraController::distance); }
void DebugOptions::SetDistance(float value) { SetCameraField(&CameraController::distance, value); }
std::optional<float> DebugOptions::Height() const { return CameraField(&CameraController::height); }
void DebugOptions::SetHeight(float value) { SetCameraField(&CameraController::height, value); }
std::optional<float> DebugOptions::PanAngle() const { return CameraField(&CameraController::panAngle); }
void DebugOptions::SetPanAngle(float value) { SetCameraField(&CameraController::panAngle, value); }
std::optional<float> DebugOptions::TiltAngle() const { return CameraField(&CameraController::tiltAngle); }
void DebugOptions::SetTiltAngle(float value) { SetCameraField(&CameraController::tiltAngle, value); }
std::optional<int> DebugOptions::PositionClampFactor() const { return CameraField(&CameraController::positionClampFactor); }
void DebugOptions::SetPositionClampFactor(int value) { SetCameraField(&CameraController::positionClampFactor, value); }

void DebugOptions::AddMoney_5K() { AddMoney(5000.f); }
void DebugOptions::AddMoney_500K() { AddMoney(500000.f); }

// Both amounts are whole numbers that a float holds exactly. Without a game or a wallet the press
// does nothing.
void DebugOptions::AddMoney(float amount) {
  GameManager* game = Game();
  if (PlayerWallet* wallet = game ? game->MainWallet() : nullptr)
    wallet->AddCurrency(PlayerWallet::IncomeData("", amount, false));
}

}  // namespace game
