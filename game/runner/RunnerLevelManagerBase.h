#pragma once
// RunnerLevelManagerBase: the base of every per-level manager (roads, gates, enemies, ...).
// The owning RunnerLevel initialises it once, switches it on and off with the level, and asks it
// to lay itself out again on a refresh.
#include "engine/scene/Component.h"

namespace game {

class RunnerLevel;

class RunnerLevelManagerBase : public engine::Component {
 public:
  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }

  void Initialize(RunnerLevel* runnerLevel);
  void SetActiveState(bool isActive);
  void RefreshLevel(RunnerLevel* runnerLevel) { OnLevelRefresh(runnerLevel); }

  // The level's own initialisation sets these steps one by one (it skips disabled managers).
  void SetRunnerLevel(RunnerLevel* level) { _runnerLevel = level; }
  void MarkInitialized() { _isInitialized = true; }

  virtual void OnInitialize() = 0;
  virtual void OnActiveStateChanged(bool isActive) = 0;
  virtual void OnLevelRefresh(RunnerLevel* runnerLevel) = 0;

 protected:
  RunnerLevel* GetRunnerLevel() const { return _runnerLevel; }

 private:
  RunnerLevel* _runnerLevel = nullptr;
  bool _isInitialized = false;
  bool _isActive = false;
};

}  // namespace game
