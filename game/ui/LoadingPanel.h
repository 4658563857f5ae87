#pragma once
// LoadingPanel: the start-up screen. Each show waits loadingDuration seconds of game time, then
// raises OnLoadingFinished once (the UI manager then loads the game behind it). There is no editor
// here, so skipInEditor never shortens the wait.
#include "engine/core/Event.h"
#include "engine/timer/Timers.h"
#include "game/ui/UIPanel.h"

namespace game {

class LoadingPanel final : public UIPanel {
 public:
  float loadingDuration = 3.f;
  bool skipInEditor = true;

  bool IsWaiting() const { return static_cast<bool>(_wait); }

  engine::Event<> OnLoadingFinished;

  void OnDestroyed() override;

 protected:
  void OnShowPanel() override;

 private:
  engine::TimerHandle _wait;
};

}  // namespace game
