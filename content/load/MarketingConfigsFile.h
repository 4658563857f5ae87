#pragma once
// The shipped marketing tuning (content/data/config/marketing_configs.json) as a MarketingConfigs
// asset. A file that is missing, unreadable or not JSON gives the defaults with one line that names
// the file and the reason; a bad value keeps its default with one line naming its JSON pointer.
#include <filesystem>
#include <memory>

#include "content/load/ConfigProblems.h"
#include "game/marketing/common/MarketingConfigs.h"

namespace content {

std::filesystem::path MarketingConfigsPath();  // <content>/config/marketing_configs.json

std::shared_ptr<TarselGames::Marketing::MarketingConfigs> ReadMarketingConfigs(const std::filesystem::path& file,
                                                                               ConfigProblems& problems);
std::shared_ptr<TarselGames::Marketing::MarketingConfigs> LoadMarketingConfigs(
    const std::filesystem::path& file = MarketingConfigsPath());

}  // namespace content
