#include "content/scene/MarketingObjects.h"

namespace content {

namespace M = TarselGames::Marketing;

M::MarketingManager* BuildMarketingObjects(engine::Scene& scene, const std::filesystem::path& configsFile) {
  engine::Scene::BuildScope scope(scene);
  engine::SceneObject* object = scene.CreateObject("MarketingManager");
  auto* manager = object->AddComponent<M::MarketingManager>();
  manager->marketingConfigs = LoadMarketingConfigs(configsFile);
  manager->analyticsManager = object->AddComponent<M::Analytics::AnalyticsManager>();
  manager->appTrackingManager = object->AddComponent<M::AppTracking::AppTrackingManager>();
  manager->adsManager = object->AddComponent<M::Ads::NoAdsManager>();
  manager->nativeManager = object->AddComponent<M::Native::NativeManager>();
  return manager;
}

}  // namespace content
