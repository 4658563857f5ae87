/*
 * Reads the tuning in two passes over one field table: ReadFields checks kinds, then a range pass
 * puts back the default of each field whose value is refused. A usable object comes back even when
 * the file cannot be parsed, which is why InstallShippedTuningIfNone can dereference the result
 * unchecked.
 */
#include "content/load/GameConfigsFile.h"

#include "content/load/ContentPaths.h"
#include "content/load/JsonFields.h"

namespace content {

std::filesystem::path GameConfigsPath() { return ContentDirectory() / "config" / "game_configs.json"; }

std::shared_ptr<game::GameConfigs> ReadGameConfigs(const std::filesystem::path& file, ConfigProblems& problems) {
  auto configs = std::make_shared<game::GameConfigs>();
  nlohmann::json json;
  if (!ParseJsonFile(file, json, problems)) {
    problems.Error("", "the default tuning is used");
    return configs;
  }
  ReadFields(*configs, json, game::GameConfigs::Fields(), problems);
  // A value the game cannot play with is refused like a remote one: the built-in default stays.
  const game::GameConfigs defaults;
  // Must follow ReadFields, since it judges the values now in configs. Only the offending field is
  // reset; the others keep what the file gave.
  game::ForEachRangeProblem(*configs, game::GameConfigs::Fields(), [&](const auto& field, const std::string& problem) {
    problems.Error("/" + PointerToken(field.name), problem + "; the built-in default is used");
    game::CopyField(*configs, defaults, field);
  });
  return configs;
}

std::shared_ptr<game::GameConfigs> LoadGameConfigs(const std::filesystem::path& file) {
  return ReadAndLog(file, ReadGameConfigs);
}

std::shared_ptr<game::GameConfigs> InstallShippedTuningIfNone() {
  if (game::GameConfigs::HasInstance()) return nullptr;
  return game::GameConfigs::InstallCopy(*LoadGameConfigs());
}

}  // namespace content
