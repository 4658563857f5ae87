#pragma once
// The five upgrades the player buys between levels. Each carries built-in tables that stand in when
// the shipped upgrades file cannot give its own; what the effect of a level means:
// - PowerUpgradeItem, RateUpgradeItem, RangeUpgradeItem: the upgrade percent of the Power, Rate and
//   Range stats of every attacker's thrower (the rate item also counts toward the turrets' look);
// - IncomeUpgradeItem: the main wallet's IncomeMultiplier. A multiplier of 0 or less would make every
//   raw income worth nothing, so its tables must hold positive numbers that never fall, and should a
//   level still read as 0 or less, NaN or nothing (an empty table), Effect() gives 1 with an error;
// - EvolveUpgradeItem: evolve progress added with each level bought; its effects must not be
//   negative. Its MaxLevel is set by the upgrades controller at start.
#include <memory>
#include <vector>

#include "game/economy/UpgradeItemBase.h"

namespace game {

class PowerUpgradeItem final : public UpgradeItemBase {
 public:
  PowerUpgradeItem();

 protected:
  void OnInitialize() override {}
  void OnApplyRemoteConfig() override {}
};

class RateUpgradeItem final : public UpgradeItemBase {
 public:
  RateUpgradeItem();

 protected:
  void OnInitialize() override {}
  void OnApplyRemoteConfig() override {}
};

class RangeUpgradeItem final : public UpgradeItemBase {
 public:
  RangeUpgradeItem();

 protected:
  void OnInitialize() override {}
  void OnApplyRemoteConfig() override {}
};

class IncomeUpgradeItem final : public UpgradeItemBase {
 public:
  IncomeUpgradeItem();
  // The multiplier of that level; 1 (with an error) when the table gives nothing usable.
  float EffectValueForLevel(int readableLevelIndex) const override;
  std::optional<std::string> EffectsProblem(const std::vector<float>& effects) const override;

 protected:
  void OnInitialize() override {}
  void OnApplyRemoteConfig() override {}
};

class EvolveUpgradeItem final : public UpgradeItemBase {
 public:
  EvolveUpgradeItem();
  std::optional<std::string> EffectsProblem(const std::vector<float>& effects) const override;

 protected:
  void OnInitialize() override {}
  void OnApplyRemoteConfig() override {}
};

// One of each item with its built-in tables, in the order power, rate, range, income, evolve.
std::vector<std::shared_ptr<UpgradeItemBase>> MakeBuiltInUpgradeItems();

}  // namespace game
