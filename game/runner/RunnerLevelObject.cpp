/*
 * Sets an element up and switches it, running the subclass hook before storing each flag.
 */
#include "game/runner/RunnerLevelObject.h"

#include "engine/scene/SceneObject.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

void RunnerLevelObject::Initialize() {
  OnInitialize();
  _isInitialized = true;
}

void RunnerLevelObject::SetActiveState(bool isActive) {
  if (_isActive == isActive) return;
  OnSetActiveState(isActive);
  _isActive = isActive;
}

RunnerLevelObjectTransform* RunnerLevelObject::GetRunnerLevelObjectTransform() {
  // A failed lookup is not kept, so a component added later is still found.
  if (!_runnerLevelObjectTransform) _runnerLevelObjectTransform = GetComponent<RunnerLevelObjectTransform>();
  return _runnerLevelObjectTransform;
}

}  // namespace game
