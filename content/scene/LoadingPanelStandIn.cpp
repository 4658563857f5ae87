/*
 * Waits once, on the scene's timers, while the game manager is in Loading, then moves the manager
 * on. The state event and Start both lead to BeginWait, which lets a single wait begin.
 */
#include "content/scene/LoadingPanelStandIn.h"

#include "engine/core/Log.h"

namespace content {

void LoadingPanelStandIn::OnCreate() {
  game::GameManager* manager = gameManager.Get();
  if (!manager) {
    engine::LogError("LoadingPanelStandIn: no game manager is set; the game stays on the loading screen");
    return;
  }
  // Subscribed before the first frame: the manager enters Loading in its own first frame.
  _stateChanged = manager->OnGameStateChanged.Subscribe([this](game::GameState, game::GameState current) {
    if (current == game::GameState::Loading) BeginWait();
  });
}

void LoadingPanelStandIn::Start() {
  if (game::GameManager* manager = gameManager.Get(); manager && manager->CurrentGameState() == game::GameState::Loading)
    BeginWait();
}

void LoadingPanelStandIn::BeginWait() {
  // _done outlasts the timer, so a later return to Loading does not initialise the game twice.
  if (_done || _timer) return;
  _timer = engine::Timers::Of(scene()).After(this, seconds, [this] { FinishLoading(); });
}

void LoadingPanelStandIn::FinishLoading() {
  // Cleared first, so IsWaiting is already false while the manager changes state below.
  _timer = {};
  _done = true;
  game::GameManager* manager = gameManager.Get();
  if (!manager) return;
  engine::LogInfo("loading finished");
  manager->InitializeAfterLoading();
  manager->PrepareGameplay();
}

}  // namespace content
