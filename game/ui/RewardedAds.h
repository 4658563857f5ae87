#pragma once
// RewardedAds: how the interface asks for a rewarded advertisement. The ads system installs its own
// implementation; until then InstantRewardedAds is installed, which is always ready and grants
// every request at once (with one info line naming the request's origin).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace game {

class IRewardedAds {
 public:
  virtual ~IRewardedAds() = default;
  virtual bool IsRewardedAdsReady() const = 0;
  // onComplete(rewardEarned) is called once, possibly before ShowRewarded returns.
  virtual void ShowRewarded(const std::string& origin, std::function<void(bool)> onComplete) = 0;
  engine::Event<bool> OnRewardedReadyStateChanged;
};

class InstantRewardedAds final : public IRewardedAds {
 public:
  bool IsRewardedAdsReady() const override { return true; }
  void ShowRewarded(const std::string& origin, std::function<void(bool)> onComplete) override;
};

namespace RewardedAds {
IRewardedAds& Get();
// Replaces the implementation (null: back to InstantRewardedAds).
void Install(std::shared_ptr<IRewardedAds> ads);
}  // namespace RewardedAds

}  // namespace game
