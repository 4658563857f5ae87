#pragma once
// AdsManagerSeam: what the marketing manager asks of the ads manager: the forced-ad block, the
// interstitial at level end, whether the ad platform reports level ends itself, the watched counters
// and the four show events it routes to analytics and app tracking.
//
// NoAdsManager is the stand-in while the game has no advertisement service of its own: it is ready
// at once, refuses every interstitial (with one info line each, so a request stays visible) and
// never raises its events.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/marketing/common/ManagerBase.h"

namespace TarselGames::Marketing::Ads {

enum class InterstitialAdSource : int { None = 0, LevelComplete = 1 };

class AdsManagerSeam : public ManagerBase {
 public:
  // Banners and interstitials are refused from the call on; rewarded advertisements stay.
  virtual void SetForcedAdsBlocked() = 0;
  // `onCompleted(success)` may be empty.
  virtual void ShowInterstitial(InterstitialAdSource source, std::function<void(bool)> onCompleted) = 0;
  // True when the ad platform exists and reports level ends to analytics on its own.
  virtual bool IsInterstitialAutoHandled() const = 0;
  virtual int TotalWatchedInterstitialCount() const = 0;
  virtual int TotalWatchedRewardedCount() const = 0;

  engine::Event<> OnInterstitialShowStarted;
  engine::Event<bool> OnInterstitialShowCompleted;                          // success
  engine::Event<std::string> OnRewardedShowStarted;                         // origin
  engine::Event<bool, bool, std::string> OnRewardedShowCompleted;           // success, reward earned, origin

  void OnDestroyed() override;
};

class NoAdsManager final : public AdsManagerSeam {
 public:
  void SetForcedAdsBlocked() override { _forcedAdsBlocked = true; }
  void ShowInterstitial(InterstitialAdSource source, std::function<void(bool)> onCompleted) override;
  bool IsInterstitialAutoHandled() const override { return false; }
  int TotalWatchedInterstitialCount() const override { return 0; }
  int TotalWatchedRewardedCount() const override { return 0; }
  bool IsForcedAdsBlocked() const { return _forcedAdsBlocked; }

 protected:
  void OnInitialize() override { InitializeCompleted(true); }

 private:
  bool _forcedAdsBlocked = false;
};

}  // namespace TarselGames::Marketing::Ads
