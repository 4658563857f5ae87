/*
 * Binds the buttons at creation and prepares the upgrades panel and popup at initialisation, while
 * each show decides whether the upgrades appear. The button callbacks look up the manager and
 * popup when pressed, so neither has to be there at binding time.
 */
#include "game/ui/MenuPanel.h"

#include "game/core/GameManager.h"
#include "game/core/level/LevelManager.h"
#include "game/economy/UpgradesController.h"
#include "game/economy/panel/UpgradesPanel.h"
#include "game/ui/buttons/ButtonBinding.h"
#include "game/ui/SettingsPopup.h"

namespace game {

void MenuPanel::OnCreate() {
  if (auto* button = startButton.Get())
    _buttons += BindButton(*button, "Start", ButtonSound::None, [this] {
      if (GameManager* manager = Manager()) manager->StartGameplay();
    });
  if (auto* button = settingsButton.Get())
    _buttons += BindButton(*button, "Settings", ButtonSound::None, [this] {
      if (SettingsPopup* popup = settingsPopup.Get()) popup->ShowPanel();
    });
}

void MenuPanel::OnInitialize() {
  if (UpgradesPanel* panel = upgradesPanel.Get(); panel && upgradesController.Get())
    panel->Initialize(*upgradesController, true);
  if (SettingsPopup* popup = settingsPopup.Get()) {
    popup->Initialize(*Manager());
    popup->HidePanel();
  }
}

void MenuPanel::OnShowPanel() {
  UIPanel::OnShowPanel();
  const LevelManager* levels = levelManager.Get();
  // Without a level manager the level is unknown, and the upgrades are left as they are, just as
  // on level 1.
  if (!levels || levels->ReadableLinearLevelIndex() == 1) return;
  if (UpgradesPanel* panel = upgradesPanel.Get()) {
    panel->Show();
    panel->RefreshWidgetsActivity();
  }
}

void MenuPanel::OnDestroyed() {
  UIPanel::OnDestroyed();
  // The callbacks capture this panel, so their subscriptions are dropped with it.
  _buttons.Clear();
}

}  // namespace game
