#pragma once
// DummyAdPlatform: the stand-alone test platform. It fakes advertisements with the two dummy panels
// (give them with Prepare before initialisation; a show without its panel completes at once as failed).
// - Banners: a load finishes BannerDummyFakeLoadDuration seconds after LoadBanner (once); the
//   adapter draws its own background, so the manager's strip stays off. 50 dp high.
// - Interstitials: always ready; a show is the interstitial panel, complete when it is closed.
// - Rewarded: ready RewardedDummyFakeLoadDuration seconds after initialisation and after each show
//   started; a show is the rewarded panel, complete with its reward flag when it is closed.
// Times are game time, so they stand still while an advertisement freezes the game.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/marketing/ads/AdPlatformBase.h"
#include "game/marketing/ads/DummyAdPanels.h"

namespace TarselGames::Marketing::Ads {

class DummyAdPlatform final : public AdPlatformBase {
 public:
  void Prepare(InterstitialDummyPanel* interstitialPanel, RewardedDummyPanel* rewardedPanel);
  InterstitialDummyPanel* GetInterstitialDummyPanel() const { return _interstitialPanel.Get(); }
  RewardedDummyPanel* GetRewardedDummyPanel() const { return _rewardedPanel.Get(); }

  bool IsBannerBackgroundAutoHandled() const override { return true; }
  bool IsInterstitialAutoHandled() const override { return false; }

  void LoadBanner() override;
  void DestroyBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  float GetBannerHeight() const override { return 50.f; }

  void LoadInterstitial() override {}
  bool IsInterstitialReady() const override { return true; }
  void ShowInterstitial(InterstitialAdSource source) override;

  void LoadRewarded() override {}
  bool IsRewardedReady() const override;
  void ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin) override;

  void OnUpdate() override;

 protected:
  void OnInitialize() override;

 private:
  engine::Ref<InterstitialDummyPanel> _interstitialPanel;
  engine::Ref<RewardedDummyPanel> _rewardedPanel;
  engine::SubscriptionBag _panelEvents;
  double _bannerDummyLastLoadRequestTime = -1.0;  // -1: no load asked for yet
  bool _bannerDummyLoadCompleteEventSent = false;
  double _rewardedDummyLastShowStartTime = 0.0;
};

}  // namespace TarselGames::Marketing::Ads
