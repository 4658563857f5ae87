#pragma once
// The shipped upgrade items (content/data/config/upgrades.json): display data and the price and
// effect tables of the five upgrades.
//
// File shape: one object per item under its class name, for example
//   {"PowerUpgradeItem": {"Enabled": true, "Display": "OnStart", "DisplayName": "Power", "Priority": 0,
//     "BackgroundPrimaryColor": [r, g, b, a], "BackgroundSecondaryColor": [r, g, b, a], "Icon": "",
//     "Prices": [60, 120, ...], "Effects": [0, 3, ...]}, "RateUpgradeItem": {...}, ...}
// "Display" is "OnStart" (the menu's upgrades) or "OnEnd" (the finish screen's); "Icon" names a
// sprite of the UI atlas (empty for none); colours are 0..1.
//
// Every field is checked; each problem names the file, the JSON pointer and the reason, and the field
// keeps the item's built-in value. A table the item cannot use (see UpgradeItemBase::PricesProblem
// and EffectsProblem: the income item's multipliers, for one, must be above 0) is refused whole and
// the built-in table stands in. A missing item, or a file that cannot be read or is not JSON, gives
// the built-in items. Nothing here throws or stops the game.
#include <filesystem>
#include <memory>
#include <vector>

#include "content/load/ConfigProblems.h"
#include "game/economy/UpgradeItemBase.h"

namespace content {

std::filesystem::path UpgradesPath();  // <content>/config/upgrades.json

// The five items (power, rate, range, income, evolve) read from the file; problems are collected.
std::vector<std::shared_ptr<game::UpgradeItemBase>> ReadUpgradeItems(const std::filesystem::path& file,
                                                                     ConfigProblems& problems);
// The same, with every problem logged.
std::vector<std::shared_ptr<game::UpgradeItemBase>> LoadUpgradeItems(const std::filesystem::path& file = UpgradesPath());

}  // namespace content
