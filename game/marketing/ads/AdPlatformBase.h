#pragma once
// AdPlatformBase: the adapter between the ads manager and one advertisement inventory.
//
// Contract for an adapter: report readiness only through IsInterstitialReady / IsRewardedReady
// (the manager polls them each frame), raise the show-started event before and the show-completed
// event after each advertisement it shows (with the reward flag for rewarded ones), and report
// banner loads. Every event is raised on the main thread. The protected raisers only raise.
#include <string>

#include "engine/core/Event.h"
#include "game/marketing/ads/AdTypes.h"
#include "game/marketing/common/PlatformBase.h"

namespace TarselGames::Marketing::Ads {

class AdPlatformBase : public PlatformBase {
 public:
  // The adapter draws its own strip behind the banner.
  virtual bool IsBannerBackgroundAutoHandled() const = 0;
  // The outside SDK shows interstitials by itself, outside these calls.
  virtual bool IsInterstitialAutoHandled() const = 0;

  virtual void LoadBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // Density-independent pixels.
  virtual float GetBannerHeight() const = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(InterstitialAdSource source) = 0;

  virtual void LoadRewarded() = 0;
  virtual bool IsRewardedReady() const = 0;
  virtual void ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin) = 0;

  // Called by the manager every frame once it is initialised.
  virtual void OnUpdate() {}

  engine::Event<bool, std::string> OnBannerLoadFinished;        // success, error
  engine::Event<bool, std::string> OnInterstitialLoadFinished;  // success, error
  engine::Event<> OnInterstitialShowStarted;
  engine::Event<bool> OnInterstitialShowCompleted;          // success
  engine::Event<bool, std::string> OnRewardedLoadFinished;  // success, error
  engine::Event<> OnRewardedShowStarted;
  engine::Event<bool, bool> OnRewardedShowCompleted;  // success, reward earned

 protected:
  void BannerLoadFinished(bool success, const std::string& error = {}) { OnBannerLoadFinished.Invoke(success, error); }
  void InterstitialLoadFinished(bool success, const std::string& error = {}) {
    OnInterstitialLoadFinished.Invoke(success, error);
  }
  void InterstitialShowStarted() { OnInterstitialShowStarted.Invoke(); }
  void InterstitialShowFinished(bool success) { OnInterstitialShowCompleted.Invoke(success); }
  void RewardedLoadFinished(bool success, const std::string& error = {}) {
    OnRewardedLoadFinished.Invoke(success, error);
  }
  void RewardedShowStarted() { OnRewardedShowStarted.Invoke(); }
  void RewardedShowFinished(bool success, bool rewardEarned) { OnRewardedShowCompleted.Invoke(success, rewardEarned); }
};

}  // namespace TarselGames::Marketing::Ads
