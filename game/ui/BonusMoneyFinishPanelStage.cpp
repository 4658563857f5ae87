/*
 * Runs one stage of the finish panel, in which the player takes a multiplied reward for an ad or
 * declines it. Initialisation hands the config values to the multiplier widget and binds both
 * buttons; starting the stage then fixes the base reward and sets the pointer moving. Each
 * multiplier change recomputes the reward, which BlastMoney later reads from the same field. All
 * ways out go through RequestStageFinish.
 */
#include "game/ui/BonusMoneyFinishPanelStage.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/marketing/MarketingManager.h"
#include "game/core/level/GameplayController.h"
#include "game/economy/PlayerWallet.h"
#include "game/ui/buttons/ButtonBinding.h"
#include "game/ui/NoThanksButton.h"
#include "game/ui/RewardedAds.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/RewardedMoneyMultiplierWidget.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

bool BonusMoneyFinishPanelStage::IsEnabledOnConfig() const {
  return GameConfigs::Instance().EnableBonusMoneyFinishPanelStage;
}

void BonusMoneyFinishPanelStage::OnInitialize() {
  // Dropping the old subscriptions first keeps a repeated initialisation from handling each click
  // twice.
  _subscriptions.Clear();
  const GameConfigs& configs = GameConfigs::Instance();
  if (RewardedMoneyMultiplierWidget* widget = moneyMultiplierWidget.Get()) {
    widget->pointerRotateDuration = configs.FinishBonusMoneyPointerRotateDuration;
    widget->multiplierValues = configs.FinishBonusMoneyBarMultipliers;
    widget->Initialize();
    // The pointer stays paused until OnStartStage releases it.
    widget->SetPauseState(true);
    _subscriptions += widget->OnCurrentMultiplierValueChanged.Subscribe([this](float) { UpdateRewardedMoney(); });
  }
  if (RewardedButton* button = rewardedButton.Get()) {
    button->Initialize();
    if (engine::ui::Button* b = button->Button())
      _subscriptions += BindButton(*b, "BonusMoneyRewarded", ButtonSound::None, [this] { RewardedButton_OnClick(); });
  }
  if (NoThanksButton* decline = noThanksButton.Get(); decline && decline->Button())
    _subscriptions += BindButton(*decline->Button(), "BonusMoneyNoThanks", ButtonSound::None, [this] { NoThanksButton_OnClick(); });
}

void BonusMoneyFinishPanelStage::OnStartStage(bool /*instant*/, std::function<void()> reveal) {
  if (auto* widget = moneyMultiplierWidget.Get()) widget->SetPauseState(false);
  SetButtonsInteractable(true);
  const float earned = gameplayController.Get() ? gameplayController->EarnedSoftCurrencyInLevel() : 0.f;
  const float p = GameConfigs::Instance().FinishBonusMoneyRewardRandomnessPercent;
  const float r = engine::Random::Global().Range(-p, p);
  // The percentage is drawn evenly on both sides of zero: earnings of 200 with r = -5 give 200 x
  // 0.95 = 190.
  _baseMoneyReward = engine::RoundToInt(earned * (1.f + r / 100.f));
  // The base has just changed without any multiplier event, so the reward and the button text are
  // refreshed by hand.
  UpdateRewardedMoney();
  // Returning before reveal also skips the decline button's fade and the analytics line, so an
  // empty offer is not counted as shown.
  if (_baseMoneyReward <= 0) return RequestStageFinish(false);
  reveal();
  if (NoThanksButton* decline = noThanksButton.Get()) decline->PlayFadeIn();
  if (auto* analytics = TarselGames::Marketing::MarketingManager::Analytics()) analytics->PopupShown(Key);
}

void BonusMoneyFinishPanelStage::UpdateRewardedMoney() {
  // Without a widget the multiplier is 1 and the offer equals the base; with 2.5 a base of 190
  // becomes 475.
  const float multiplier = moneyMultiplierWidget.Get() ? moneyMultiplierWidget->CurrentMultiplierValue() : 1.f;
  _rewardedMoneyReward = engine::RoundToInt(multiplier * static_cast<float>(_baseMoneyReward));
  if (RewardedButton* button = rewardedButton.Get())
    button->SetButtonText(GenericUtilities::KiloFormatNumber(_rewardedMoneyReward) + " <sprite=0>");
}

void BonusMoneyFinishPanelStage::SetButtonsInteractable(bool interactable) {
  if (RewardedButton* button = rewardedButton.Get()) button->SetActiveState(interactable);
  if (NoThanksButton* decline = noThanksButton.Get(); decline && decline->Button())
    decline->Button()->SetInteractable(interactable);
}

void BonusMoneyFinishPanelStage::RewardedButton_OnClick() {
  // Clicks that arrive while the stage is not active are ignored.
  if (!IsActive()) return;
  if (auto* widget = moneyMultiplierWidget.Get()) widget->SetPauseState(true);
  SetButtonsInteractable(false);
  RewardedAds::Get().ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, Key, [this](bool rewardEarned) {
    if (rewardEarned) {
      // The buttons stay disabled on this path, so the reward cannot be claimed again while the
      // coins fly.
      BlastMoney();
      if (auto* analytics = TarselGames::Marketing::MarketingManager::Analytics()) analytics->PopupAccepted(Key);
      return;
    }
    // No reward was earned, so the pointer moves again and both buttons can be used for another
    // try or a refusal.
    if (auto* widget = moneyMultiplierWidget.Get()) widget->SetPauseState(false);
    SetButtonsInteractable(true);
  });
}

void BonusMoneyFinishPanelStage::BlastMoney() {
  GameManager* manager = Manager();
  PlayerWallet* wallet = manager ? manager->MainWallet() : nullptr;
  if (wallet) {
    // Stays at zero when the button or its rect is missing; the money is still paid.
    engine::vec2 from(0.f);
    if (RewardedButton* button = rewardedButton.Get())
      if (auto* rect = button->sceneObject().GetComponent<engine::ui::UIRect>()) from = rect->SpaceBounds().Center();
    wallet->AddCurrencyWithBlast(PlayerWallet::IncomeData("level_complete_bonus_multiplier",
                                                          static_cast<float>(_rewardedMoneyReward), false),
                                 from);
    engine::LogInfo(engine::Str("bonus money paid: ", _rewardedMoneyReward));
  }
  // Started even when there is no wallet, because this timer is what ends the stage after an
  // earned ad.
  _finishAfterBlast = engine::Timers::Of(scene()).After(
      this, 2.25f, [this] { RequestStageFinish(false); }, engine::TimerClock::Real);
}

void BonusMoneyFinishPanelStage::NoThanksButton_OnClick() {
  if (!IsActive()) return;
  if (auto* widget = moneyMultiplierWidget.Get()) widget->SetPauseState(true);
  SetButtonsInteractable(false);
  RequestStageFinish(false);
  if (auto* analytics = TarselGames::Marketing::MarketingManager::Analytics()) analytics->PopupRejected(Key);
}

void BonusMoneyFinishPanelStage::OnDestroyed() {
  FinishPanelStageBase::OnDestroyed();
  // The handlers capture this object, so they must not outlive it.
  _subscriptions.Clear();
}

}  // namespace game
