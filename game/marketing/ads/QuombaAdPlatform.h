#pragma once
// QuombaAdPlatform: the adapter over the publisher's SDK, which shows banners and interstitials by
// itself, outside these calls. It serves none of the game's own requests: nothing is ever ready,
// and a show that reaches it anyway completes at once as failed. Banners are 50 dp high.
#include "game/marketing/ads/AdPlatformBase.h"

namespace TarselGames::Marketing::Ads {

class QuombaAdPlatform final : public AdPlatformBase {
 public:
  bool IsBannerBackgroundAutoHandled() const override { return true; }
  bool IsInterstitialAutoHandled() const override { return true; }

  void LoadBanner() override {}
  void DestroyBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  float GetBannerHeight() const override { return 50.f; }

  void LoadInterstitial() override {}
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial(InterstitialAdSource) override { InterstitialShowFinished(false); }

  void LoadRewarded() override {}
  bool IsRewardedReady() const override { return false; }
  void ShowRewarded(RewardedAdCategory, RewardedAdSource, const std::string&) override {
    RewardedShowFinished(false, false);
  }

 protected:
  void OnInitialize() override { InitializeCompleted(true); }
};

}  // namespace TarselGames::Marketing::Ads
