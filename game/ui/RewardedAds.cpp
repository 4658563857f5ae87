#include "game/ui/RewardedAds.h"

#include "engine/core/Log.h"

namespace game {

void InstantRewardedAds::ShowRewarded(const std::string& origin, std::function<void(bool)> onComplete) {
  engine::LogInfo(engine::Str("rewarded ad granted at once (no ads system): ", origin));
  if (onComplete) onComplete(true);
}

namespace RewardedAds {

namespace {
std::shared_ptr<IRewardedAds>& Installed() {
  static std::shared_ptr<IRewardedAds> ads = std::make_shared<InstantRewardedAds>();
  return ads;
}
}  // namespace

IRewardedAds& Get() { return *Installed(); }

void Install(std::shared_ptr<IRewardedAds> ads) {
  Installed() = ads ? std::move(ads) : std::make_shared<InstantRewardedAds>();
}

}  // namespace RewardedAds

}  // namespace game
