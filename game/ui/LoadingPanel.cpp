/*
 * Each show restarts a single timer, whose handle is emptied before the event so listeners already
 * find IsWaiting() false.
 */
#include "game/ui/LoadingPanel.h"

namespace game {

void LoadingPanel::OnShowPanel() {
  UIPanel::OnShowPanel();
  engine::Timers& timers = engine::Timers::Of(scene());
  if (_wait) timers.Cancel(_wait);
  _wait = timers.After(this, loadingDuration, [this] {
    _wait = {};
    OnLoadingFinished.Invoke();
  });
}

void LoadingPanel::OnDestroyed() {
  UIPanel::OnDestroyed();
  OnLoadingFinished.Clear();
}

}  // namespace game
