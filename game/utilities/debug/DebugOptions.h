#pragma once
// DebugOptions: the option sheet of the in-game debug console, grouped by category, through which a
// tester jumps between levels, sets upgrade levels, teleports the player, tunes the runner and the
// camera and adds money.
//
// - OnStartup() (once the first scene is built) creates Current() and registers its options with
//   engine::debug::Console; a property-changed notification makes the console re-read its values.
// - Every option finds its object afresh on each read and write (game manager, gameplay controller,
//   its player, camera and upgrades): an option whose object is gone reads as empty and writes
//   nothing, so a level unloaded while the sheet is open leaves no dangling getter.
// - The runner's tuning (MainPlayerRunnerForwardSpeed, MainPlayerInputRadiusInInch) writes the live
//   GameConfigs only inside the field table's range; a value outside it is refused with a warning.
// - Properties(): the public properties in declaration order; RefreshAll() raises the notification for
//   each, ForceApplySetMethods() writes each current value back (skipping DontForceApply ones).
// It lives in a folder of its own because it reaches into most of the game; nothing includes it but
// the scene builder and its tests.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

namespace game {

class DebugOptions;
class GameConfigs;
class UpgradeItemBase;

using DebugOptionsPropertyChanged = engine::Event<DebugOptions*, std::string_view>;

class DebugOptions {
 public:
  // The console's own option attributes; only NumberRangeAttribute is used.
  struct DisplayNameAttribute {
    std::string DisplayName;
  };
  struct IncrementAttribute {
    double Increment = 1.0;
  };
  struct NumberRangeAttribute {
    double Min = 0.0;
    double Max = 0.0;
  };
  struct SortAttribute {
    int Priority = 0;
  };

  struct PropertyChangedEventArgs {
    std::string_view PropertyName;
  };

  // One public property of the sheet: int or float, read and written through the functions below.
  struct Property {
    std::string_view category;
    std::string_view name;
    std::function<std::optional<double>(const DebugOptions&)> get;  // empty when its object is gone
    std::function<void(DebugOptions&, double)> set;
    bool isInt = true;
    std::optional<NumberRangeAttribute> range;
    bool dontForceApply = false;
  };

  // The single instance (DontForceApply); null before OnStartup.
  static DebugOptions* Current();
  static void OnStartup();

  DebugOptionsPropertyChanged PropertyChanged;
  engine::Event<DebugOptions*, const PropertyChangedEventArgs&> InterfacePropertyChangedEventHandler;

  static const std::vector<Property>& Properties();
  static const Property* FindProperty(std::string_view name);
  void RefreshAll();
  void ForceApplySetMethods();
  void OnPropertyChanged(std::string_view name);

  // Main Controls
  void ResetSaveData();
  void HardRestart();
  // Level
  std::optional<int> JumpToLevel() const;
  void SetJumpToLevel(int level);
  void ReloadCurrentLevel();
  // Teleportation
  void TeleportToPreEnding();
  void TeleportToEnding();
  // Upgrades (readable levels)
  std::optional<int> SetPowerUpgradeLevel() const;
  void SetSetPowerUpgradeLevel(int level);
  std::optional<int> SetRateUpgradeLevel() const;
  void SetSetRateUpgradeLevel(int level);
  std::optional<int> SetRangeUpgradeLevel() const;
  void SetSetRangeUpgradeLevel(int level);
  std::optional<int> SetIncomeUpgradeLevel() const;
  void SetSetIncomeUpgradeLevel(int level);
  // Gameplay - Main Player
  std::optional<float> MainPlayerRunnerForwardSpeed() const;
  void SetMainPlayerRunnerForwardSpeed(float speed);
  std::optional<float> MainPlayerInputRadiusInInch() const;
  void SetMainPlayerInputRadiusInInch(float radius);
  // Camera (the controller's goals)
  std::optional<float> Distance() const;
  void SetDistance(float value);
  std::optional<float> Height() const;
  void SetHeight(float value);
  std::optional<float> PanAngle() const;
  void SetPanAngle(float value);
  std::optional<float> TiltAngle() const;
  void SetTiltAngle(float value);
  std::optional<int> PositionClampFactor() const;
  void SetPositionClampFactor(int value);
  // Cheats
  void AddMoney_5K();
  void AddMoney_500K();

 private:
  void RegisterWithConsole();
  void AddMoney(float amount);
  void Teleport(bool toEnding);
  static void SetUpgradeLevel(UpgradeItemBase* item, int level);
  static void SetTuning(std::string_view name, float GameConfigs::*field, float newValue);

  engine::Subscription _consoleRefresh;
};

}  // namespace game
