/*
 * Holds the one installed ads implementation and the two that can fill the place. Callers reach it
 * through RewardedAds::Get and receive the outcome through onComplete, which may run inside the
 * call.
 */
#include "game/ui/RewardedAds.h"

#include "engine/core/Log.h"
#include "game/marketing/ads/AdsManager.h"

namespace game {

void InstantRewardedAds::ShowRewarded(RewardedAdCategory, RewardedAdSource, const std::string& origin,
                                      std::function<void(bool)> onComplete) {
  engine::LogInfo(engine::Str("rewarded ad granted at once (no ads system): ", origin));
  if (onComplete) onComplete(true);
}

AdsManagerRewardedAds::AdsManagerRewardedAds(TarselGames::Marketing::Ads::AdsManager& ads) : _ads(&ads) {
  // Relays the manager's event through the interface's own, so listeners need not know the
  // manager.
  _readyChanged =
      ads.OnRewardedReadyStateChanged.Subscribe([this](bool ready) { OnRewardedReadyStateChanged.Invoke(ready); });
}

bool AdsManagerRewardedAds::IsRewardedAdsReady() const {
  const auto* ads = _ads.Get();
  return ads && ads->IsRewardedAdsReady();
}

void AdsManagerRewardedAds::ShowRewarded(RewardedAdCategory category, RewardedAdSource source,
                                         const std::string& origin, std::function<void(bool)> onComplete) {
  // The manager is looked up per request, as it can be destroyed before this object.
  if (auto* ads = _ads.Get()) return ads->ShowRewarded(category, source, origin, std::move(onComplete));
  engine::LogInfo(engine::Str("rewarded ad refused: the ads manager is gone (", origin, ")"));
  if (onComplete) onComplete(false);
}

namespace RewardedAds {

namespace {
std::shared_ptr<IRewardedAds>& Installed() {
  // Built on first use and never null, which lets Get dereference it unchecked.
  static std::shared_ptr<IRewardedAds> ads = std::make_shared<InstantRewardedAds>();
  return ads;
}
}  // namespace

IRewardedAds& Get() { return *Installed(); }

void Install(std::shared_ptr<IRewardedAds> ads) {
  // The old object dies here if nothing else owns it, so a reference from Get must not be kept
  // across an Install; subscriptions to its event do not move over either.
  Installed() = ads ? std::move(ads) : std::make_shared<InstantRewardedAds>();
}

}  // namespace RewardedAds

}  // namespace game
