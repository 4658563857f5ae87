/*
 * Turns a JSON file into a LevelThemeSet that holds at least one theme. The read goes from the
 * whole to the parts: the parse, the root object, levelsPerTheme, then the theme entries in file
 * order. A failure of the whole drops what was read so far and returns the built-in set, while a
 * bad entry costs just that entry. Loading is the same read passed through ReadAndLog.
 */
#include "content/load/LevelThemesFile.h"

#include <string>

#include "content/load/ContentPaths.h"
#include "content/load/JsonFields.h"

namespace content {
namespace {

game::LevelThemeSet BuiltInThemes() {
  // The one theme gets a name only; its other fields and levelsPerTheme keep their defaults.
  game::LevelThemeSet set;
  set.themes.emplace_back().name = "Built-in";
  return set;
}

}  // namespace

std::filesystem::path LevelThemesPath() { return ContentDirectory() / "config" / "level_themes.json"; }

game::LevelThemeSet ReadLevelThemes(const std::filesystem::path& file, ConfigProblems& problems) {
  nlohmann::json json;
  if (!ParseJsonFile(file, json, problems)) {
    problems.Error("", "the built-in look is used on every level");
    return BuiltInThemes();
  }
  if (!json.is_object()) {
    problems.Error("", "expected an object; the built-in look is used on every level");
    return BuiltInThemes();
  }
  game::LevelThemeSet set;
  for (auto it = json.begin(); it != json.end(); ++it)
    if (it.key() != "levelsPerTheme" && it.key() != "themes")
      problems.Warning("/" + PointerToken(it.key()), "unknown field, ignored");
  // The range test runs only when Read succeeded, so a value that does not convert never reaches
  // it.
  if (auto it = json.find("levelsPerTheme"); it != json.end() &&
                                             json_read::Read(*it, set.levelsPerTheme, "/levelsPerTheme", problems) &&
                                             set.levelsPerTheme < 1) {
    problems.Error("/levelsPerTheme", "must be at least 1; 1 is used");
    set.levelsPerTheme = 1;
  }
  const auto themes = json.find("themes");
  if (themes == json.end() || !themes->is_array()) {
    problems.Error("/themes", "expected an array of themes; the built-in look is used on every level");
    // This also drops a levelsPerTheme read above, since the built-in set is a fresh one.
    return BuiltInThemes();
  }
  for (std::size_t i = 0; i < themes->size(); ++i) {
    const std::string ptr = "/themes/" + std::to_string(i);
    const nlohmann::json& entry = (*themes)[i];
    game::LevelThemeConfigs theme;
    if (!entry.is_object()) {
      problems.Error(ptr, "expected a theme object; the entry is skipped");
      continue;
    }
    ReadFields(theme, entry, game::LevelThemeConfigs::Fields(), problems, ptr);
    if (theme.name.empty()) {
      problems.Error(ptr + "/name", "a theme needs a name; the entry is skipped");
      continue;
    }
    // Skipped entries leave no gap: if the second of three has no name, the third lands at index
    // 1, yet problems still call it /themes/2 as in the file.
    set.themes.push_back(std::move(theme));
  }
  if (set.themes.empty()) {
    problems.Error("/themes", "no usable theme; the built-in look is used on every level");
    return BuiltInThemes();
  }
  return set;
}

game::LevelThemeSet LoadLevelThemes(const std::filesystem::path& file) { return ReadAndLog(file, ReadLevelThemes); }

}  // namespace content
