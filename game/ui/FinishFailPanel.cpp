/*
 * Binds the retry button to the game manager's RetryGameplay when the panel is created, and drops
 * the binding when it is destroyed.
 */
#include "game/ui/FinishFailPanel.h"

#include "game/core/GameManager.h"
#include "game/ui/buttons/ButtonBinding.h"

namespace game {

void FinishFailPanel::OnCreate() {
  if (engine::ui::Button* button = retryButton.Get())
    _retry = BindButton(*button, "Retry", ButtonSound::Button, [this] {
      if (GameManager* manager = Manager()) manager->RetryGameplay();
    });
}

void FinishFailPanel::OnDestroyed() {
  UIPanel::OnDestroyed();
  _retry = {};
}

}  // namespace game
