#pragma once
// UpgradeFinishPanelStage: the finish screen's upgrade stage: the OnEnd upgrade buttons and a
// continue button that fades the stage out (no sound). Always enabled.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/FinishPanelStageBase.h"

namespace game {

class UpgradesController;
class UpgradesPanel;

class UpgradeFinishPanelStage final : public FinishPanelStageBase {
 public:
  engine::Ref<engine::ui::Button> continueButton;
  engine::Ref<UpgradesPanel> upgradesPanel;
  engine::Ref<UpgradesController> upgradesController;

  bool IsEnabledOnConfig() const override { return true; }

  void OnDestroyed() override;

 protected:
  void OnInitialize() override;
  void OnStartStage(bool instant, std::function<void()> reveal) override;

 private:
  engine::Subscription _continue;
};

}  // namespace game
