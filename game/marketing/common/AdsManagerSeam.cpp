/*
 * Clears the show events on destruction and answers interstitial requests when there is no ad
 * platform.
 */
#include "game/marketing/common/AdsManagerSeam.h"

#include "engine/core/Log.h"
#include "game/marketing/common/SDKLog.h"

namespace TarselGames::Marketing::Ads {

void AdsManagerSeam::OnDestroyed() {
  OnInterstitialShowStarted.Clear();
  OnInterstitialShowCompleted.Clear();
  OnRewardedShowStarted.Clear();
  OnRewardedShowCompleted.Clear();
  ManagerBase::OnDestroyed();
}

void NoAdsManager::ShowInterstitial(InterstitialAdSource source, std::function<void(bool)> onCompleted) {
  SDKLog::Info(engine::Str("Interstitial requested (source ", static_cast<int>(source),
                           ") but there is no ad platform; nothing is shown."));
  // Runs before this method returns, so a caller waiting for the ad continues at once, with false
  // for not shown.
  if (onCompleted) onCompleted(false);
}

}  // namespace TarselGames::Marketing::Ads
