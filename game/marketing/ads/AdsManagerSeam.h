#pragma once
// AdsManagerSeam: what the marketing manager asks of the ads manager: the forced-ad block, the
// interstitial at level end, whether the ad platform reports level ends itself, the watched counters
// and the four show events it routes to analytics and app tracking. AdsManager is the game's one
// implementation; tests stand in their own to watch the routing.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/marketing/ads/AdTypes.h"
#include "game/marketing/common/ManagerBase.h"

namespace TarselGames::Marketing::Ads {

class AdsManagerSeam : public ManagerBase {
 public:
  // Banners and interstitials are refused from the call on; rewarded advertisements stay.
  virtual void SetForcedAdsBlocked() = 0;
  // `onComplete` (may be empty) is called exactly once: after the advertisement, or at once when refused.
  virtual void ShowInterstitial(InterstitialAdSource source, std::function<void()> onComplete) = 0;
  // True when the ad platform exists and shows interstitials (and reports level ends) on its own.
  virtual bool IsInterstitialAutoHandled() const = 0;
  virtual int TotalWatchedInterstitialCount() const = 0;
  virtual int TotalWatchedRewardedCount() const = 0;

  engine::Event<> OnInterstitialShowStarted;
  engine::Event<bool> OnInterstitialShowCompleted;                 // success
  engine::Event<std::string> OnRewardedShowStarted;                // origin
  engine::Event<bool, bool, std::string> OnRewardedShowCompleted;  // success, reward earned, origin

  void OnDestroyed() override {
    OnInterstitialShowStarted.Clear();
    OnInterstitialShowCompleted.Clear();
    OnRewardedShowStarted.Clear();
    OnRewardedShowCompleted.Clear();
    ManagerBase::OnDestroyed();
  }
};

}  // namespace TarselGames::Marketing::Ads
