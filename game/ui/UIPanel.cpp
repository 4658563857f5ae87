/*
 * Implements the show and hide cycle shared by the panels: set the flag, run the virtual hook,
 * then raise the event.
 */
#include "game/ui/UIPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

void UIPanel::Initialize(GameManager& gameManager) {
  _gameManager = &gameManager;
  // Owner and flag are set before the hook, so overrides can already use Manager().
  _isInitialized = true;
  OnInitialize();
}

void UIPanel::ShowPanel() {
  // There is no check for a panel already shown: a second call runs the hook and the event again.
  _isShown = true;
  engine::LogInfo(engine::Str("panel shown: ", sceneObject().Name()));
  OnShowPanel();
  OnPanelShown.Invoke();
}

void UIPanel::HidePanel() {
  _isShown = false;
  OnHidePanel();
  OnPanelHidden.Invoke();
}

engine::ui::UIGroup* UIPanel::GroupComponent() {
  // Only a successful lookup is cached, so a group added later is still found.
  if (!_canvasGroup) _canvasGroup = sceneObject().GetComponent<engine::ui::UIGroup>();
  if (!_canvasGroup && !_warnedNoGroup) {
    _warnedNoGroup = true;
    engine::LogError(engine::Str("UIPanel ", sceneObject().Name(), " has no UIGroup on its object; it cannot show or hide"));
  }
  return _canvasGroup;
}

void UIPanel::OnShowPanel() {
  if (engine::ui::UIGroup* group = GroupComponent()) group->SetVisible(true);
}

void UIPanel::OnHidePanel() {
  if (engine::ui::UIGroup* group = GroupComponent()) group->SetVisible(false);
}

void UIPanel::OnDestroyed() {
  OnPanelShown.Clear();
  OnPanelHidden.Clear();
}

}  // namespace game
