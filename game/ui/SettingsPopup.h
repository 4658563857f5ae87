#pragma once
// SettingsPopup: the sound and vibration switches and the privacy-policy link.
//
// Each show reads the stored flags into the toggles (without raising their change) and selects
// them. A switch flipped by the player plays the button sound and stores the flag through the audio
// or haptic manager, which honour it from then on; the popup stores nothing itself. The privacy
// button opens privacyPolicyUrl in the system browser (the platform refuses anything but http and
// https). Close plays the button sound and hides the popup.
// ShowPaused() shows the same popup as the pause screen of a run ("Paused" instead of "Settings").
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UIPanel.h"

namespace game {

class SettingsPopup final : public UIPanel {
 public:
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::ui::Button> privacyPolicyButton;
  engine::Ref<engine::ui::Toggle> vibrationToggle;
  engine::Ref<engine::ui::Toggle> soundToggle;
  engine::Ref<engine::ui::Text> titleText;
  std::string privacyPolicyUrl;

  bool IsPauseScreen() const { return _pauseScreen; }
  void ShowPaused();
  // The switches read the stored flags again (a key may have changed one while the popup is open).
  void RefreshSwitches();

 protected:
  void OnInitialize() override;
  void OnShowPanel() override;
  void OnHidePanel() override;
  void OnDestroyed() override;

 private:
  bool _pauseScreen = false;
  engine::SubscriptionBag _controls;
};

}  // namespace game
