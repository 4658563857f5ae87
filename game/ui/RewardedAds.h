#pragma once
// RewardedAds: how the interface asks for a rewarded advertisement.
//
// The main scene installs AdsManagerRewardedAds, which hands each request to the ads manager (its
// rules, its adapter, its analytics). Scenes without an ads manager keep InstantRewardedAds, which
// is always ready and grants every request at once (with one info line naming the request's origin).
// ShowRewarded(origin, onComplete) is a request of category Other from source Other.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/marketing/ads/AdTypes.h"

namespace TarselGames::Marketing::Ads {
class AdsManager;
}

namespace game {

using TarselGames::Marketing::Ads::RewardedAdCategory;
using TarselGames::Marketing::Ads::RewardedAdSource;

class IRewardedAds {
 public:
  virtual ~IRewardedAds() = default;
  virtual bool IsRewardedAdsReady() const = 0;
  // onComplete(rewardEarned) is called once, possibly before ShowRewarded returns.
  virtual void ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin,
                            std::function<void(bool)> onComplete) = 0;
  void ShowRewarded(const std::string& origin, std::function<void(bool)> onComplete) {
    ShowRewarded(RewardedAdCategory::Other, RewardedAdSource::Other, origin, std::move(onComplete));
  }
  engine::Event<bool> OnRewardedReadyStateChanged;
};

class InstantRewardedAds final : public IRewardedAds {
 public:
  bool IsRewardedAdsReady() const override { return true; }
  void ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin,
                    std::function<void(bool)> onComplete) override;
  using IRewardedAds::ShowRewarded;
};

// Forwards to the ads manager while it exists; once it is gone nothing is ready and a request is
// refused (onComplete(false)).
class AdsManagerRewardedAds final : public IRewardedAds {
 public:
  explicit AdsManagerRewardedAds(TarselGames::Marketing::Ads::AdsManager& ads);
  bool IsRewardedAdsReady() const override;
  void ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin,
                    std::function<void(bool)> onComplete) override;
  using IRewardedAds::ShowRewarded;

 private:
  engine::Ref<TarselGames::Marketing::Ads::AdsManager> _ads;
  engine::Subscription _readyChanged;
};

namespace RewardedAds {
IRewardedAds& Get();
// Replaces the implementation (null: back to InstantRewardedAds).
void Install(std::shared_ptr<IRewardedAds> ads);
}  // namespace RewardedAds

}  // namespace game
