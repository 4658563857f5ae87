/*
 * Turns game-state changes into panel switches and wallet changes into counter updates. OnCreate
 * hides everything and subscribes; the end of loading then initializes the panels and prepares
 * gameplay, and only after that is the wallet connected. From then on each state change hides the
 * shown panels before showing the new ones. All handlers are kept in _subscriptions until
 * destruction. Unset references are skipped, so a scene may leave out panels or HUD parts.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/level/LevelManager.h"
#include "game/feedback/HapticManager.h"
#include "game/ui/CurrencyHudWidget.h"
#include "game/ui/FinishFailPanel.h"
#include "game/ui/FinishSuccessPanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MenuPanel.h"

namespace game {

// The array is rebuilt on each call, so a panel reference assigned later is picked up. Unset
// panels stay in it as empty references, which is why callers test each entry. Its order is also
// the order of hiding and of Initialize.
std::array<engine::Ref<UIPanel>, 6> UIManager::AllPanels() const {
  return {engine::Ref<UIPanel>(loadingPanel.Get()),      engine::Ref<UIPanel>(menuPanel.Get()),
          engine::Ref<UIPanel>(gameplayPanel.Get()),     evolveProgressPanel,
          engine::Ref<UIPanel>(finishSuccessPanel.Get()), engine::Ref<UIPanel>(finishFailPanel.Get())};
}

void UIManager::OnCreate() {
  // Forced because IsShown starts out false: an unforced pass would skip each panel and leave its
  // group as the scene had it. It comes before the manager check so that a missing manager still
  // leaves the interface hidden.
  HideAllPanels(true);
  GameManager* manager = gameManager.Get();
  if (!manager) {
    engine::LogError("UIManager: no game manager is set; the interface stays hidden");
    return;
  }
  _subscriptions += manager->OnGameStateChanged.Subscribe(
      [this](GameState previous, GameState current) { GameManager_OnGameStateChanged(previous, current); });
  if (LoadingPanel* loading = loadingPanel.Get())
    _subscriptions += loading->OnLoadingFinished.Subscribe([this] { LoadingPanel_OnLoadingFinished(); });
  if (CurrencyHudWidget* hud = currencyHudWidget.Get())
    _subscriptions += hud->OnCurrencyParticleMovementFinished.Subscribe(
        [] { HapticManager::DoHaptic(HapticPreset::SoftImpact, false); });
  // The HUD stays off until a state change leaves the game in a state other than Loading or None.
  if (engine::ui::UIRect* hud = levelHUD.Get()) hud->sceneObject().SetActive(false);
}

void UIManager::HideAllPanels(bool forceHide) {
  // A forced pass also raises OnPanelHidden on panels that were not shown, so listeners can't take
  // that event as proof of an earlier show.
  for (const auto& ref : AllPanels())
    if (UIPanel* panel = ref.Get(); panel && (forceHide || panel->IsShown())) panel->HidePanel();
}

void UIManager::LoadingPanel_OnLoadingFinished() {
  GameManager* manager = gameManager.Get();
  if (!manager) return;
  engine::LogInfo("loading finished");
  // The order matters: panels are initialized once the manager has finished its own post-loading
  // step, and before PrepareGameplay, so any panel shown by a state change in there is already
  // initialized.
  manager->InitializeAfterLoading();
  for (const auto& ref : AllPanels())
    if (UIPanel* panel = ref.Get()) panel->Initialize(*manager);
  if (initializePopupOffers) initializePopupOffers();
  manager->PrepareGameplay();
  // Connected last, so wallet changes made during the steps above do not animate the counter;
  // RefreshMenuState sets the full balance when the menu opens.
  if (PlayerWallet* wallet = manager->MainWallet())
    _subscriptions += wallet->OnCurrencyChanged.Subscribe(
        [this](PlayerWallet&, const PlayerWallet::TransactionData& data) { MainWallet_OnCurrencyChanged(data); });
}

void UIManager::GameManager_OnGameStateChanged(GameState /*previous*/, GameState current) {
  HideAllPanels(false);
  // A generic lambda because the references have different panel types.
  const auto show = [](auto& ref) {
    if (auto* panel = ref.Get()) panel->ShowPanel();
  };
  switch (current) {
    case GameState::Loading: show(loadingPanel); break;
    case GameState::Menu:
      RefreshMenuState();
      show(menuPanel);
      ShowEvolveProgressPanel();
      break;
    case GameState::Gameplay:
      show(gameplayPanel);
      ShowEvolveProgressPanel();
      // A cross-cast between two unrelated bases: it gives null for an unset reference or a panel
      // without the interface.
      if (auto* evolve = dynamic_cast<IEvolveProgressPanel*>(evolveProgressPanel.Get())) evolve->LevelPrepared();
      break;
    case GameState::FinishSuccess: show(finishSuccessPanel); break;
    case GameState::FinishFail: show(finishFailPanel); break;
    case GameState::None: break;
  }
  // A finish panel may have moved the game on while it was being shown; the HUD follows the state now.
  if (engine::ui::UIRect* hud = levelHUD.Get() ; hud && gameManager.Get())
    hud->sceneObject().SetActive(gameManager->CurrentGameState() != GameState::Loading &&
                                 gameManager->CurrentGameState() != GameState::None);
}

void UIManager::ShowEvolveProgressPanel() {
  UIPanel* panel = evolveProgressPanel.Get();
  if (panel && !GameConfigs::Instance().HideUnnecessaryUI) panel->ShowPanel();
}

// Label and balance are refreshed independently, so a missing level manager does not keep the
// counter from being updated.
void UIManager::RefreshMenuState() {
  if (const LevelManager* levels = levelManager.Get()) {
    engine::LogInfo(engine::Str("menu of level ", levels->ReadableLinearLevelIndex()));
    if (engine::ui::Text* text = levelText.Get()) text->SetText(engine::Str("Level ", levels->ReadableLinearLevelIndex()));
  }
  GameManager* manager = gameManager.Get();
  if (CurrencyHudWidget* hud = currencyHudWidget.Get(); hud && manager && manager->MainWallet())
    hud->SetCurrencyAmount(manager->MainWallet()->CurrencyAmount());
}

void UIManager::MainWallet_OnCurrencyChanged(const PlayerWallet::TransactionData& data) {
  CurrencyHudWidget* hud = currencyHudWidget.Get();
  if (!hud) return;
  // The animated cases pass the change, while None passes the resulting total. For a gain of 50
  // that ends at 150, Blast and Text hand over 50 and None hands over 150.
  switch (data.CurrencyAnimation) {
    case PlayerWallet::CurrencyAnimation::Blast:
      // A transaction without a screen position sends its coins from (0, 0).
      hud->AddCurrencyWithAnimation(data.ChangeAmount, data.ScreenPosition.value_or(engine::vec2(0.f)), 1.f, 0);
      break;
    case PlayerWallet::CurrencyAnimation::Text: hud->AddCurrencyLightMode(data.ChangeAmount); break;
    case PlayerWallet::CurrencyAnimation::None: hud->SetCurrencyAmount(data.FinalAmount); break;
  }
}

// The state, loading and wallet handlers capture this, so they must not outlive the manager.
void UIManager::OnDestroyed() { _subscriptions.Clear(); }

}  // namespace game
