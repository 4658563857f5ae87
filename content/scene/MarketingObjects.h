#pragma once
// The marketing layer's scene objects: the marketing manager with the shipped marketing tuning and
// its four managers (analytics over the desktop SDK stand-ins, app tracking, ads, native). The ads
// manager gets the adapter asked for and, on a canvas of its own over the interface, the banner
// strip and the test platform's two advertisement panels; while it lives, the interface's rewarded
// requests go to it.
#include <filesystem>

#include "content/load/MarketingConfigsFile.h"
#include "engine/scene/Scene.h"
#include "game/marketing/MarketingManager.h"
#include "game/marketing/ads/AdsManager.h"

namespace content {

TarselGames::Marketing::MarketingManager* BuildMarketingObjects(
    engine::Scene& scene, const std::filesystem::path& configsFile = MarketingConfigsPath(),
    TarselGames::Marketing::Ads::AdPlatformKind adPlatform = TarselGames::Marketing::Ads::AdPlatformKind::Dummy);

}  // namespace content
