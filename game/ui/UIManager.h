#pragma once
// UIManager: switches the whole-screen panels with the game state and keeps the level HUD.
//
// At creation it force-hides every panel and listens to the game manager, the loading panel and the
// currency counter. When loading finishes: GameManager::InitializeAfterLoading, every panel's
// Initialize (loading, menu, gameplay, finish-success, finish-fail), PrepareGameplay, then the main
// wallet's changes. On each state change the shown panels are hidden, then Loading shows the
// loading panel, Menu refreshes the HUD ("Level N", the balance at once; logs "menu of level N")
// and shows the menu,
// Gameplay the gameplay panel, FinishSuccess and FinishFail their panels; the level HUD (level label
// and money counter) shows in every state but Loading. Wallet changes reach the counter by their
// animation: Blast flies coins from the transaction's screen point, Text counts up, None sets the
// amount at once. Each coin's arrival plays the soft-impact haptic.
// The evolve-progress panel and the popup offers come with the HUD widgets and the offers; until
// then they are seams: evolveProgressPanel (any UIPanel; shown in Menu and Gameplay unless
// HideUnnecessaryUI, and told LevelPrepared on entering Gameplay when it is an
// IEvolveProgressPanel, shown or not) and initializePopupOffers (called once after loading, after
// the panels' Initialize).
#include <array>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/config/GameState.h"
#include "game/economy/PlayerWallet.h"

namespace game {

class CurrencyHudWidget;
class FinishFailPanel;
class FinishSuccessPanel;
class GameManager;
class GameplayPanel;
class LevelManager;
class LoadingPanel;
class MenuPanel;
class UIPanel;

// What the UI manager tells the evolve-progress panel.
class IEvolveProgressPanel {
 public:
  virtual ~IEvolveProgressPanel() = default;
  virtual void LevelPrepared() = 0;
};

class UIManager final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;
  engine::Ref<LevelManager> levelManager;
  engine::Ref<LoadingPanel> loadingPanel;
  engine::Ref<MenuPanel> menuPanel;
  engine::Ref<GameplayPanel> gameplayPanel;
  engine::Ref<FinishSuccessPanel> finishSuccessPanel;
  engine::Ref<FinishFailPanel> finishFailPanel;
  engine::Ref<engine::ui::UIRect> levelHUD;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<CurrencyHudWidget> currencyHudWidget;
  engine::Ref<UIPanel> evolveProgressPanel;
  std::function<void()> initializePopupOffers;

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void HideAllPanels(bool forceHide);
  void LoadingPanel_OnLoadingFinished();
  void GameManager_OnGameStateChanged(GameState previous, GameState current);
  void MainWallet_OnCurrencyChanged(const PlayerWallet::TransactionData& data);
  void RefreshMenuState();
  void ShowEvolveProgressPanel();
  // Loading, menu, gameplay, evolve progress, finish success, finish fail.
  std::array<engine::Ref<UIPanel>, 6> AllPanels() const;

  engine::SubscriptionBag _subscriptions;
};

}  // namespace game
