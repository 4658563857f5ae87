#pragma once
// BonusMoneyFinishPanelStage: the finish screen's offer of a multiple of the level's earnings for a
// rewarded advertisement.
//
// Enabled by GameConfigs::EnableBonusMoneyFinishPanelStage. Each start: BaseMoneyReward is the
// level's earnings randomised by up to +-FinishBonusMoneyRewardRandomnessPercent, rounded (halves to
// even); with nothing to offer the stage ends unseen. Otherwise it shows itself, the pointer swings
// and the rewarded button reads RewardedMoneyReward = round(multiplier x base) with the coin,
// following the pointer; the decline button fades in late. The rewarded button freezes the pointer
// (so the amount credited is the amount shown), asks for the ad and, once it is earned, blasts that
// amount into the main wallet from the button ("level_complete_bonus_multiplier", not multiplied
// again) and fades out 2.25 s of real time later; an ad not earned returns to the offer. Declining
// fades out at once and pays nothing. Each outcome is logged as the offer's analytics line.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/timer/Timers.h"
#include "game/ui/FinishPanelStageBase.h"

namespace game {

class GameplayController;
class NoThanksButton;
class RewardedButton;
class RewardedMoneyMultiplierWidget;

class BonusMoneyFinishPanelStage final : public FinishPanelStageBase {
 public:
  static constexpr const char* Key = "LevelCompleteBonusMoneyOffer";

  engine::Ref<RewardedMoneyMultiplierWidget> moneyMultiplierWidget;
  engine::Ref<RewardedButton> rewardedButton;
  engine::Ref<NoThanksButton> noThanksButton;
  engine::Ref<GameplayController> gameplayController;

  int BaseMoneyReward() const { return _baseMoneyReward; }
  int RewardedMoneyReward() const { return _rewardedMoneyReward; }
  bool IsEnabledOnConfig() const override;

  void OnDestroyed() override;

 protected:
  void OnInitialize() override;
  void OnStartStage(bool instant, std::function<void()> reveal) override;

 private:
  void UpdateRewardedMoney();
  void SetButtonsInteractable(bool interactable);
  void RewardedButton_OnClick();
  void NoThanksButton_OnClick();
  void BlastMoney();

  int _baseMoneyReward = 0;
  int _rewardedMoneyReward = 0;
  engine::SubscriptionBag _subscriptions;
  engine::TimerHandle _finishAfterBlast;
};

}  // namespace game
