/*
 * Shows and hides the two test panels, stopping the time scale while one stands and restoring it
 * on close. Each panel updates its shown flag before raising its event, so a handler already sees
 * the new state.
 */
#include "game/marketing/ads/DummyAdPanels.h"

#include "engine/core/Time.h"

namespace TarselGames::Marketing::Ads {

void DummyAdPanelBase::SetShown(bool shown) {
  _isShown = shown;
  if (engine::ui::UIGroup* group = canvasGroup.Get()) group->SetVisible(shown);
}

engine::Subscription DummyAdPanelBase::BindClose(std::function<void()> onClick) {
  engine::ui::Button* button = closeButton.Get();
  return button ? button->onClick.Subscribe(std::move(onClick)) : engine::Subscription{};
}

void InterstitialDummyPanel::Initialize() {
  _close = BindClose([this] {
    if (!IsShown()) return;
    engine::Time::SetTimeScale(1.f);
    // Hidden before the event is raised, so a handler that calls ShowPanel again is not turned
    // away by its shown check.
    SetShown(false);
    OnClosed.Invoke();
  });
  _isInitialized = true;
}

void InterstitialDummyPanel::ShowPanel() {
  if (IsShown()) return;
  engine::Time::SetTimeScale(0.f);
  SetShown(true);
  OnShown.Invoke();
}

void InterstitialDummyPanel::OnDestroyed() {
  _close = {};
  OnShown.Clear();
  OnClosed.Clear();
}

void RewardedDummyPanel::Initialize() {
  // Earlier bindings are dropped first, so a repeated call leaves one handler per button.
  _buttons.Clear();
  _buttons += BindClose([this] { Close(false); });
  if (engine::ui::Button* reward = getRewardButton.Get())
    _buttons += reward->onClick.Subscribe([this] { Close(true); });
  _isInitialized = true;
}

void RewardedDummyPanel::ShowPanel() {
  // Calls at game time 0 and 1 give one panel, at 1.5: the second finds the flag still set.
  if (_isDelayingShowPanel) return;
  _isDelayingShowPanel = true;
  _delay = engine::Timers::Of(scene()).After(
      this, ShowDelay,
      [this] {
        engine::Time::SetTimeScale(0.f);
        _isDelayingShowPanel = false;
        SetShown(true);
        OnShown.Invoke();
      },
      engine::TimerClock::Game);
}

void RewardedDummyPanel::Close(bool rewardEarned) {
  if (!IsShown()) return;
  engine::Time::SetTimeScale(1.f);
  SetShown(false);
  OnClosed.Invoke(rewardEarned);
}

void RewardedDummyPanel::OnDestroyed() {
  _buttons.Clear();
  OnShown.Clear();
  OnClosed.Clear();
}

}  // namespace TarselGames::Marketing::Ads
