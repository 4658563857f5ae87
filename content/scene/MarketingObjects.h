#pragma once
// The marketing layer's scene objects: the marketing manager with the shipped marketing tuning and
// its four managers (analytics over the desktop SDK stand-ins, app tracking, the ads seam, native).
#include <filesystem>

#include "content/load/MarketingConfigsFile.h"
#include "engine/scene/Scene.h"
#include "game/marketing/MarketingManager.h"

namespace content {

TarselGames::Marketing::MarketingManager* BuildMarketingObjects(
    engine::Scene& scene, const std::filesystem::path& configsFile = MarketingConfigsPath());

}  // namespace content
