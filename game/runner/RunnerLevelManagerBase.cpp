/*
 * Sets the level pointer before OnInitialize and the active flag before OnActiveStateChanged, so
 * both hooks see current values.
 */
#include "game/runner/RunnerLevelManagerBase.h"

namespace game {

void RunnerLevelManagerBase::Initialize(RunnerLevel* runnerLevel) {
  _runnerLevel = runnerLevel;
  OnInitialize();
  _isInitialized = true;
}

void RunnerLevelManagerBase::SetActiveState(bool isActive) {
  if (_isActive == isActive) return;
  _isActive = isActive;
  OnActiveStateChanged(isActive);
}

}  // namespace game
