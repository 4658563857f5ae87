/*
 * Reading starts from the built-in items and lays the file's values over them, so a failure at any
 * point still leaves a full list to return. ReadUpgradeItems walks the items and hands each one's
 * JSON object to ReadItem. That fills the fields from the item's field table, then puts back the
 * built-in value wherever a colour or table is out of bounds. Problems collect in the caller's
 * ConfigProblems, and LoadUpgradeItems runs the same read with logging.
 */
#include "content/load/UpgradesFile.h"

#include <algorithm>

#include "content/load/ContentPaths.h"
#include "content/load/JsonFields.h"
#include "game/economy/UpgradeItems.h"

namespace content {
namespace {

void ReadDisplay(game::UpgradeItemBase& item, const nlohmann::json& json, const std::string& ptr,
                 ConfigProblems& problems) {
  // An absent key is only a warning, while a text that names no display order is an error. In both
  // cases item.Display is left untouched.
  auto it = json.find("Display");
  if (it == json.end()) {
    problems.Warning(ptr, "missing; the authored default is used");
    return;
  }
  std::string text;
  if (!json_read::Read(*it, text, ptr, problems)) return;
  if (auto order = game::ParseDisplayOrder(text))
    item.Display = *order;
  else
    problems.Error(ptr, "unknown display \"" + text + "\" (expected \"OnStart\" or \"OnEnd\")");
}

// A colour component outside 0..1 is a typo (255 for 1): the built-in colour stays.
void CheckColor(engine::vec4& color, const engine::vec4& builtIn, const std::string& ptr, ConfigProblems& problems) {
  // The range test is negated so that NaN fails it too. One bad component restores the whole
  // colour: [1, 255, 0, 1] is reported once, at "/1", and the remaining components are not
  // checked.
  for (int i = 0; i < 4; ++i)
    if (!(color[i] >= 0.f && color[i] <= 1.f)) {
      problems.Error(ptr + "/" + std::to_string(i), engine::Str("a colour component must be within 0..1, got ", color[i],
                                                                "; the built-in colour is used"));
      color = builtIn;
      return;
    }
}

void ReadItem(game::UpgradeItemBase& item, const nlohmann::json& json, const std::string& ptr,
              ConfigProblems& problems) {
  // These copies must be taken before ReadFields, which writes into the item and so overwrites the
  // built-in values restored further down.
  const std::vector<int> builtInPrices = item.Prices;
  const std::vector<float> builtInEffects = item.Effects;
  const engine::vec4 builtInPrimary = item.BackgroundPrimaryColor, builtInSecondary = item.BackgroundSecondaryColor;
  ReadFields(item, json, game::UpgradeItemBase::Fields(), problems, ptr);
  // Looking up a key in a non-object finds nothing, so going on would add a misleading "missing"
  // warning for Display.
  if (!json.is_object()) return;
  ReadDisplay(item, json, ptr + "/Display", problems);
  CheckColor(item.BackgroundPrimaryColor, builtInPrimary, ptr + "/BackgroundPrimaryColor", problems);
  CheckColor(item.BackgroundSecondaryColor, builtInSecondary, ptr + "/BackgroundSecondaryColor", problems);
  if (auto problem = item.PricesProblem(item.Prices)) {
    problems.Error(ptr + "/Prices", *problem + "; the built-in prices are used");
    item.Prices = builtInPrices;
  }
  if (auto problem = item.EffectsProblem(item.Effects)) {
    problems.Error(ptr + "/Effects", *problem + "; the built-in effects are used");
    item.Effects = builtInEffects;
  }
}

}  // namespace

std::filesystem::path UpgradesPath() { return ContentDirectory() / "config" / "upgrades.json"; }

std::vector<std::shared_ptr<game::UpgradeItemBase>> ReadUpgradeItems(const std::filesystem::path& file,
                                                                     ConfigProblems& problems) {
  auto items = game::MakeBuiltInUpgradeItems();
  nlohmann::json json;
  if (!ParseJsonFile(file, json, problems)) {
    problems.Error("", "the built-in upgrades are used");
    return items;
  }
  if (!json.is_object()) {
    problems.Error("", "expected an object of upgrade items by class name; the built-in upgrades are used");
    return items;
  }
  for (const auto& item : items) {
    const std::string ptr = "/" + PointerToken(item->Key());
    auto it = json.find(item->Key());
    if (it == json.end())
      problems.Error(ptr, "missing; the built-in " + item->Key() + " is used");
    else
      ReadItem(*item, *it, ptr, problems);
  }
  // The second pass goes from the file to the items. A misspelt "PowerUpgradeItm" therefore gives
  // two problems: an error above for the missing PowerUpgradeItem and a warning here for the
  // unknown key.
  for (auto it = json.begin(); it != json.end(); ++it) {
    const bool known = std::any_of(items.begin(), items.end(), [&](const auto& item) { return item->Key() == it.key(); });
    if (!known) problems.Warning("/" + PointerToken(it.key()), "unknown upgrade item, ignored");
  }
  return items;
}

std::vector<std::shared_ptr<game::UpgradeItemBase>> LoadUpgradeItems(const std::filesystem::path& file) {
  return ReadAndLog(file, ReadUpgradeItems);
}

}  // namespace content
