#pragma once
// RunnerLevelObject: the base of level elements (gates, enemies, obstacles...). Initialize() runs the
// element's own set-up; SetActiveState runs its hook first and stores the new state after it.
#include "engine/scene/Component.h"

namespace game {

class RunnerLevelObjectTransform;

class RunnerLevelObject : public engine::Component {
 public:
  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }

  void Initialize();
  void SetActiveState(bool isActive);
  RunnerLevelObjectTransform* GetRunnerLevelObjectTransform();

 protected:
  virtual void OnInitialize() = 0;
  virtual void OnSetActiveState(bool isActive) = 0;

 private:
  bool _isInitialized = false;
  bool _isActive = false;
  RunnerLevelObjectTransform* _runnerLevelObjectTransform = nullptr;
};

}  // namespace game
