/*
 * Fills a MarketingConfigs from JSON in two passes: ReadFields puts the file's values over the
 * defaults, then a range check puts the default back where a value is not acceptable. The caller
 * gets an object either way, untouched defaults when the file could not be read.
 */
#include "content/load/MarketingConfigsFile.h"

#include "content/load/ContentPaths.h"
#include "content/load/JsonFields.h"
#include "content/load/JsonFile.h"

namespace content {

using TarselGames::Marketing::MarketingConfigs;

std::filesystem::path MarketingConfigsPath() { return ContentDirectory() / "config" / "marketing_configs.json"; }

std::shared_ptr<MarketingConfigs> ReadMarketingConfigs(const std::filesystem::path& file, ConfigProblems& problems) {
  auto configs = std::make_shared<MarketingConfigs>();
  nlohmann::json json;
  std::string error, pointer;
  std::optional<nlohmann::json> read = ReadJsonFile(file, error, &pointer);
  if (!read) {
    // One line: what is wrong and what the game does about it.
    problems.Error(pointer, error + "; the built-in marketing defaults are used");
    return configs;
  }
  ReadFields(*configs, *read, MarketingConfigs::Fields(), problems);
  const MarketingConfigs defaults;
  // Has to follow ReadFields, as it judges the values now in the object. Only the failing field is
  // copied back, so the rest of the file's values stand.
  game::ForEachRangeProblem(*configs, MarketingConfigs::Fields(), [&](const auto& field, const std::string& problem) {
    problems.Error("/" + PointerToken(field.name), problem + "; the built-in default is used");
    game::CopyField(*configs, defaults, field);
  });
  return configs;
}

std::shared_ptr<MarketingConfigs> LoadMarketingConfigs(const std::filesystem::path& file) {
  return ReadAndLog(file, ReadMarketingConfigs);
}

}  // namespace content
