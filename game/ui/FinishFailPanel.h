#pragma once
// FinishFailPanel: the failure screen with its retry button (RetryGameplay, then the button sound).
// The game flow ends every level on the finish-success panel, so only a flow that sets FinishFail
// shows this one.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPanel.h"

namespace game {

class FinishFailPanel final : public UIPanel {
 public:
  engine::Ref<engine::ui::Button> retryButton;

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  engine::Subscription _retry;
};

}  // namespace game
