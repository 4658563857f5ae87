#pragma once
// The test platform's two stand-in advertisements, drawn over the game as UI panels.
//
// Both are invisible from creation (alpha 0, not interactable, not blocking the pointer) until
// shown, and freeze the game (time scale 0) while they stand; closing sets the time scale back to 1.
// Initialize() binds the buttons; call it once, before ShowPanel().
// - InterstitialDummyPanel: ShowPanel() shows it at once (ignored while shown) and raises OnShown;
//   its close button hides it and raises OnClosed.
// - RewardedDummyPanel: ShowPanel() stands for the advertisement's loading: after 1.5 s of game
//   time it appears and raises OnShown (a second call while it waits is ignored). The close button
//   raises OnClosed(false), the get-reward button OnClosed(true).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/timer/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIGroup.h"

namespace TarselGames::Marketing::Ads {

class DummyAdPanelBase : public engine::Component {
 public:
  engine::Ref<engine::ui::UIGroup> canvasGroup;
  engine::Ref<engine::ui::Button> closeButton;

  bool IsInitialized() const { return _isInitialized; }
  bool IsShown() const { return _isShown; }

  void OnCreate() override { SetShown(false); }

 protected:
  // Visible and frozen, or hidden and running again.
  void SetShown(bool shown);
  engine::Subscription BindClose(std::function<void()> onClick);
  bool _isInitialized = false;

 private:
  bool _isShown = false;
};

class InterstitialDummyPanel final : public DummyAdPanelBase {
 public:
  engine::Event<> OnShown;
  engine::Event<> OnClosed;

  void Initialize();
  void ShowPanel();
  void OnDestroyed() override;

 private:
  engine::Subscription _close;
};

class RewardedDummyPanel final : public DummyAdPanelBase {
 public:
  static constexpr float ShowDelay = 1.5f;  // seconds of game time, the advertisement "loading"

  engine::Ref<engine::ui::Button> getRewardButton;
  engine::Event<> OnShown;
  engine::Event<bool> OnClosed;  // rewardEarned

  bool IsDelayingShowPanel() const { return _isDelayingShowPanel; }
  void Initialize();
  void ShowPanel();
  void OnDestroyed() override;

 private:
  void Close(bool rewardEarned);
  bool _isDelayingShowPanel = false;
  engine::TimerHandle _delay;
  engine::SubscriptionBag _buttons;
};

}  // namespace TarselGames::Marketing::Ads
