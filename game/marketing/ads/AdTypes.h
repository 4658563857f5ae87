#pragma once
// The advertisement kinds the game asks for and the requests the ads manager keeps: where an
// interstitial is shown, what a rewarded advertisement pays for and from where it was asked. The
// values the game does not use are passed through to the adapter unchanged.
#include <functional>
#include <string>

namespace TarselGames::Marketing::Ads {

enum class InterstitialAdSource : int {
  InLevel = 0,
  LevelComplete = 1,
  LevelFail = 2,
  Restart = 3,
  InMeta = 4,
  InSideLoop = 5,
  Other = 6
};
enum class RewardedAdCategory : int {
  Upgrade = 0,
  Cosmetic = 1,
  Booster = 2,
  Income = 3,
  Gatcha = 4,
  Level = 5,
  Other = 6
};
enum class RewardedAdSource : int {
  NormalLevel = 0,
  Shop = 1,
  SpecialLevel = 2,
  Meta = 3,
  IapStore = 4,
  LiveEvent = 5,
  Other = 6
};

struct ShowInterstitialData {
  InterstitialAdSource source = InterstitialAdSource::Other;
  std::function<void()> completeCallback;  // may be empty
};

struct ShowRewardedData {
  RewardedAdCategory category = RewardedAdCategory::Other;
  RewardedAdSource source = RewardedAdSource::Other;
  std::string origin;                          // names the offer for analytics; empty when none was given
  std::function<void(bool)> completeCallback;  // (rewardEarned); may be empty
};

}  // namespace TarselGames::Marketing::Ads
