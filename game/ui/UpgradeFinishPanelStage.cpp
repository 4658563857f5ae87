/*
 * Runs the upgrade stage: it hands the controller to the upgrades panel once, refreshes the
 * buttons at each start and ends on a continue press.
 */
#include "game/ui/UpgradeFinishPanelStage.h"

#include "game/economy/UpgradesController.h"
#include "game/economy/panel/UpgradesPanel.h"
#include "game/ui/buttons/ButtonBinding.h"

namespace game {

void UpgradeFinishPanelStage::OnInitialize() {
  if (engine::ui::Button* button = continueButton.Get())
    _continue = BindButton(*button, "Continue", ButtonSound::None, [this] {
      // Presses that arrive while the stage is not active are ignored.
      if (IsActive()) RequestStageFinish(false);
    });
  if (UpgradesPanel* panel = upgradesPanel.Get(); panel && upgradesController.Get())
    panel->Initialize(*upgradesController, false);
}

void UpgradeFinishPanelStage::OnStartStage(bool /*instant*/, std::function<void()> reveal) {
  // Called without a check, so the caller must pass a callable; an empty std::function would throw
  // here.
  reveal();
  if (UpgradesPanel* panel = upgradesPanel.Get()) {
    panel->Show();
    // The balance may have changed since the last purchase (the level's earnings, the bonus).
    panel->RefreshWidgetsActivity();
  }
}

void UpgradeFinishPanelStage::OnDestroyed() {
  FinishPanelStageBase::OnDestroyed();
  // Assigning an empty subscription drops the click handler, which captures this.
  _continue = {};
}

}  // namespace game
