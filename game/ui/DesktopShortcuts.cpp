/*
 * Polls the keyboard each frame and turns presses into a level start, a settings popup, a pause or
 * a sound switch. A pause is the _paused flag plus a global time scale of 0, and Pause and Resume
 * set the two together. The popup drives the way back: Escape only hides it, and the hidden event
 * subscribed in OnCreate does the resuming.
 */
#include "game/ui/DesktopShortcuts.h"

#include <SDL_keycode.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/feedback/AudioManager.h"
#include "game/ui/SettingsPopup.h"

namespace game {

void DesktopShortcuts::OnCreate() {
  if (GameManager* manager = gameManager.Get())
    _subscriptions += manager->OnGameStateChanged.Subscribe([this](GameState, GameState current) {
      // Resume may run twice here, through the popup's hidden event and then directly. It only
      // sets fixed values, so the repeat changes nothing.
      if (_paused && current != GameState::Gameplay) {
        if (SettingsPopup* popup = settingsPopup.Get(); popup && popup->IsShown()) popup->HidePanel();
        Resume();
      }
    });
  if (SettingsPopup* popup = settingsPopup.Get())
    _subscriptions += popup->OnPanelHidden.Subscribe([this] {
      if (_paused) Resume();
    });
}

void DesktopShortcuts::Update() {
  GameManager* manager = gameManager.Get();
  if (!manager) return;
  if (engine::Input::KeyDown(SDLK_ESCAPE)) Escape();
  if (engine::Input::KeyDown(SDLK_m)) {
    const bool on = !AudioManager::IsSoundEnabled();
    AudioManager::SetIsSoundEnabled(on);
    if (SettingsPopup* popup = settingsPopup.Get(); popup && popup->IsShown()) popup->RefreshSwitches();
    engine::LogInfo(engine::Str("key M: sound ", on ? "on" : "off"));
  }
  // Read after the Escape handling, so it reflects what Escape did in this same frame. An empty
  // tapBlocker counts as no blocker.
  const bool popupShown = (settingsPopup.Get() && settingsPopup->IsShown()) ||
                          (tapBlocker.Get() && tapBlocker->sceneObject().ActiveInHierarchy());
  if ((engine::Input::KeyDown(SDLK_SPACE) || engine::Input::KeyDown(SDLK_RETURN) || engine::Input::KeyDown(SDLK_KP_ENTER)) &&
      manager->CurrentGameState() == GameState::Menu && !popupShown) {
    engine::LogInfo("key: tap on the game view");
    manager->StartGameplay();
  }
}

void DesktopShortcuts::Escape() {
  SettingsPopup* popup = settingsPopup.Get();
  if (!popup) return;
  const GameState state = gameManager->CurrentGameState();
  // Tested before the game state, so Escape closes a shown popup in any state.
  if (popup->IsShown()) {
    engine::LogInfo(_paused ? "key Escape: resume" : "key Escape: close settings");
    popup->HidePanel();
    return;
  }
  if (state == GameState::Menu) {
    engine::LogInfo("key Escape: open settings");
    popup->ShowPanel();
  } else if (state == GameState::Gameplay) {
    engine::LogInfo("key Escape: pause");
    Pause();
    popup->ShowPaused();
  }
}

void DesktopShortcuts::Pause() {
  _paused = true;
  engine::Time::SetTimeScale(0.f);
}

void DesktopShortcuts::Resume() {
  _paused = false;
  engine::Time::SetTimeScale(1.f);
}

void DesktopShortcuts::OnDestroyed() {
  _subscriptions.Clear();
  // The time scale is global: left at 0, it would outlive this component.
  if (_paused) Resume();
}

}  // namespace game
