#pragma once
// UpgradeItemBase: one permanent upgrade the player buys with money between levels: its display data,
// a price per level and an effect per level. The concrete items are in UpgradeItems.h.
//
// - Levels are readable (1-based) and live in the preferences store under the item's class name
//   (Key()); they are read from the store on every access, never cached. A missing key reads as 1;
//   a stored value below 1 (a damaged save) reads as 1 with a warning.
// - Price() and Effect() read entry level - 1 of Prices and Effects with
//   GenericUtilities::GetContinousData: past the end a table keeps growing by its last step.
// - MaxLevel() of 0 or less means no maximum.
// - OnUpgraded(item, readable level) is raised after every level change, OnReset(item) after
//   ResetSaveData(). Both are cleared when the item goes.
// - ApplyRemoteConfig() binds the fields of Fields() (Prices and Effects under the class name as
//   prefix, "Enabled", "DisplayName" and "Priority" as they are; Display, the colours and Icon never).
//   A remote table that the item cannot use (PricesProblem / EffectsProblem) is refused with one
//   error naming the key, and the table stays as it was.
// Items are plain objects, shared by whoever loads them and the upgrades controller; main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/remote/RemoteConfig.h"
#include "game/core/config/FieldTable.h"

namespace game {

class UpgradeItemBase {
 public:
  enum class DisplayOrder { OnStart = 0, OnEnd = 1 };

  bool Enabled = true;
  DisplayOrder Display = DisplayOrder::OnStart;
  std::string DisplayName = "Item Name";
  int Priority = 0;
  engine::vec4 BackgroundPrimaryColor{0.f, 0.585f, 1.f, 1.f};
  engine::vec4 BackgroundSecondaryColor{0.198f, 0.f, 1.f, 1.f};
  std::string Icon;  // name of the icon in the UI sprite atlas; empty for none
  std::vector<int> Prices{1, 2};
  std::vector<float> Effects{1.f, 2.f};

  virtual ~UpgradeItemBase();
  UpgradeItemBase(const UpgradeItemBase&) = delete;
  UpgradeItemBase& operator=(const UpgradeItemBase&) = delete;

  // The fields above in declaration order (Display is read by hand: an OtherField).
  static const FieldTable<UpgradeItemBase>& Fields();

  // The item's class name: its preferences key, remote prefix and transaction source.
  const std::string& Key() const { return _className; }
  bool IsInitialized() const { return _isInitialized; }

  virtual int MaxLevel() const { return _maxLevel; }
  void SetMaxLevel(int maxLevel) { SetMaxLevelValue(maxLevel); }
  int ReadableLevelIndex() const;
  int LinearLevel() const { return ReadableLevelIndex() - 1; }
  bool IsAtMaxLevel() const;
  int Price() const;
  float Effect() const { return EffectValueForLevel(ReadableLevelIndex()); }
  // The nearest integer to Effect(); an exact half goes to the even neighbour.
  int EffectAsInt() const;
  virtual float PriceValueForLevel(int readableLevelIndex) const;
  virtual float EffectValueForLevel(int readableLevelIndex) const;

  void Initialize();
  void ApplyRemoteConfig(const engine::RemoteConfig& source = engine::RemoteConfig::Main());
  // Stored level + 1, then OnUpgraded. False (logged, nothing raised) when the store refused it.
  bool ApplyUpgradeOneLevel();
  // Only while the debug console is visible: level - 1 (never below 1), then OnUpgraded.
  void DebugApplyDowngradeOneLevel();
  void ResetSaveData();

  // Why a table cannot serve this item, or none. Prices: at least one entry, none negative, and a
  // last step that does not fall (a falling table would reach prices no one can pay). Effects: at
  // least one entry, every entry a finite number. Items add their own rules.
  virtual std::optional<std::string> PricesProblem(const std::vector<int>& prices) const;
  virtual std::optional<std::string> EffectsProblem(const std::vector<float>& effects) const;

  engine::Event<UpgradeItemBase*, int> OnUpgraded;
  engine::Event<UpgradeItemBase*> OnReset;

 protected:
  explicit UpgradeItemBase(std::string className);
  const std::string& SavePrefKey() const { return _className; }
  // False (logged) when the store refused the write.
  bool SetReadableLevelIndex(int readableLevel);
  virtual void SetMaxLevelValue(int maxLevel) { _maxLevel = maxLevel; }
  virtual void OnInitialize() = 0;
  virtual void OnApplyRemoteConfig() = 0;
  // "the last step falls (a to b), <consequence>" when a table's last step goes down, else none.
  template <typename T>
  static std::optional<std::string> FallingLastStep(const std::vector<T>& table, std::string_view consequence) {
    if (table.size() < 2 || !(table.back() < table[table.size() - 2])) return std::nullopt;
    return engine::Str("the last step falls (", table[table.size() - 2], " to ", table.back(), "), ", consequence);
  }

 private:
  std::string _className;
  bool _isInitialized = false;
  int _maxLevel = 0;
};

const char* ToString(UpgradeItemBase::DisplayOrder order);
std::optional<UpgradeItemBase::DisplayOrder> ParseDisplayOrder(std::string_view text);

}  // namespace game
