/*
 * Setters and events only store state, then call Refresh, which recomputes the button, images,
 * text and shine together from ad readiness and the owner's flag.
 */
#include "game/ui/RewardedButton.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/RewardedAds.h"

namespace game {

engine::ui::Button* RewardedButton::Button() {
  if (!_button) _button = sceneObject().GetComponent<engine::ui::Button>();
  return _button;
}

void RewardedButton::Initialize() {
  // Read before the first Refresh, which may replace the text on screen.
  if (auto* text = buttonText.Get()) _origButtonText = text->GetText();
  _adsNotReadyText = "Ads Not\nReady";
  // Listens to the implementation installed at this moment, so Install has to come first.
  _readyChanged = RewardedAds::Get().OnRewardedReadyStateChanged.Subscribe([this](bool) { Refresh(); });
  _isInitialized = true;
  if (UIShineEffect* shine = shinnyEffect.Get()) shine->Initialize();  // its material, before it can start
  Refresh();
}

void RewardedButton::SetActiveState(bool isActive) {
  _isActive = isActive;
  Refresh();
}

void RewardedButton::SetButtonText(const std::string& text) {
  _origButtonText = text;
  Refresh();
}

void RewardedButton::Refresh() {
  // An empty original text also stops the refresh, leaving even the button's interactable state
  // untouched.
  if (!_isInitialized || _origButtonText.empty()) return;
  const bool ready = RewardedAds::Get().IsRewardedAdsReady();
  const bool enabled = ready && _isActive;
  if (engine::ui::Button* button = Button()) button->SetInteractable(enabled);
  for (const auto& ref : disabledImages)
    if (engine::ui::Image* image = ref.Get()) image->sceneObject().SetActive(!enabled);
  // Depends on readiness alone: a button its owner has switched off still shows its original text
  // while an ad is ready.
  if (auto* text = buttonText.Get()) text->SetText(ready ? _origButtonText : _adsNotReadyText);
  if (UIShineEffect* shine = shinnyEffect.Get()) enabled ? shine->StartShine() : shine->StopShine();
}

void RewardedButton::OnEnabled() { Refresh(); }

void RewardedButton::OnDestroyed() { _readyChanged = {}; }

}  // namespace game
