#pragma once
// LoadingPanelStandIn: waits in place of the loading panel until the interface's own panel exists.
// When the game manager enters Loading it waits `seconds` of game time, then does what the panel
// does when it finishes: GameManager::InitializeAfterLoading, then PrepareGameplay (Menu).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/timer/Timers.h"
#include "game/core/GameManager.h"

namespace content {

class LoadingPanelStandIn final : public engine::Component {
 public:
  engine::Ref<game::GameManager> gameManager;
  float seconds = 1.f;

  bool IsWaiting() const { return static_cast<bool>(_timer); }

  void OnCreate() override;
  void Start() override;

 private:
  void BeginWait();
  void FinishLoading();

  engine::Subscription _stateChanged;
  engine::TimerHandle _timer;
  bool _done = false;
};

}  // namespace content
