#pragma once
// PlayerPrefKeys: the fixed keys of the preferences store that more than one system reads.
// Every stored value is read from the store on each access and never cached in fields.
//
// Stored keys of the whole game (type, default on read):
//   "LinearLevelIndex" int 0, "FullyCompletedLevelCount" int 0, "MathGateLimitIndex" int 0,
//   "PreEndingHighscoreDepthIndex" int -1, "MainWallet" float StartingMoney,
//   "PersistentEarnedEvolveProgress" float 0, "<gun type>_UpgradeLevelIndex" int start index,
//   "<upgrade item class>" int 1, "<offer>_LastClaimedLifetimeReadableLevelIndex" int -1,
//   "IsSoundEnabled" int 1, "IsVibrationEnabled" int 1, "TotalPlayTime" float 0,
//   "IsRateUsPopupShown" int 0, "TotalWatchedInterstitialCount" / "TotalWatchedRewardedCount" int 0,
//   "<tracking event prefix><value>" int 0.
namespace game {

struct PlayerPrefKeys {
  static constexpr const char* IsVibrationEnabled = "IsVibrationEnabled";
  static constexpr const char* IsSoundEnabled = "IsSoundEnabled";
  static constexpr const char* LinearLevelIndex = "LinearLevelIndex";
  static constexpr const char* MainWallet = "MainWallet";
  static constexpr const char* FullyCompletedLevelCount = "FullyCompletedLevelCount";
  static constexpr const char* PreEndingHighscoreDepthIndex = "PreEndingHighscoreDepthIndex";
  static constexpr const char* MathGateLimitIndex = "MathGateLimitIndex";
  static constexpr const char* PersistentEarnedEvolveProgress = "PersistentEarnedEvolveProgress";
};

}  // namespace game
