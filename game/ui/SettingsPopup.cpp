/*
 * Connects the popup's controls to the audio, haptic and platform services and copies the stored
 * flags back into the switches. The bindings are held in _controls from initialization until
 * destruction, and the pause flag set by ShowPaused lasts until the popup is hidden.
 */
#include "game/ui/SettingsPopup.h"

#include "engine/app/Platform.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/ui/buttons/ButtonBinding.h"

namespace game {

void SettingsPopup::OnInitialize() {
  // Dropping the earlier bindings first keeps a repeated Initialize from leaving two handlers on
  // one control.
  _controls.Clear();
  if (auto* button = closeButton.Get())
    _controls += BindButton(*button, "Close", ButtonSound::None, [this] {
      // Played here, ahead of the action, because BindButton would play it only after the callback
      // had run.
      PlayButtonSound();
      HidePanel();
    });
  if (auto* button = privacyPolicyButton.Get())
    _controls += BindButton(*button, "PrivacyPolicy", ButtonSound::None, [this] {
      PlayButtonSound();
      engine::Platform::Current().OpenUrl(privacyPolicyUrl);
    });
  if (auto* toggle = vibrationToggle.Get())
    _controls += BindToggle(*toggle, "Vibration", ButtonSound::Button, [](bool on) { HapticManager::SetIsVibrationEnabled(on); });
  if (auto* toggle = soundToggle.Get())
    _controls += BindToggle(*toggle, "Sound", ButtonSound::Button, [](bool on) { AudioManager::SetIsSoundEnabled(on); });
}

void SettingsPopup::ShowPaused() {
  // Has to precede ShowPanel, since OnShowPanel picks the title from this flag.
  _pauseScreen = true;
  ShowPanel();
}

void SettingsPopup::OnShowPanel() {
  UIPanel::OnShowPanel();
  if (auto* title = titleText.Get()) title->SetText(_pauseScreen ? "Paused" : "Settings");
  RefreshSwitches();
}

void SettingsPopup::RefreshSwitches() {
  if (auto* toggle = vibrationToggle.Get()) {
    toggle->SetIsOnWithoutNotify(HapticManager::IsVibrationEnabled());
    toggle->Select();
  }
  if (auto* toggle = soundToggle.Get()) {
    toggle->SetIsOnWithoutNotify(AudioManager::IsSoundEnabled());
    toggle->Select();
  }
}

void SettingsPopup::OnHidePanel() {
  UIPanel::OnHidePanel();
  // Without this reset a later plain ShowPanel would still be titled "Paused".
  _pauseScreen = false;
}

void SettingsPopup::OnDestroyed() {
  UIPanel::OnDestroyed();
  _controls.Clear();
}

}  // namespace game
