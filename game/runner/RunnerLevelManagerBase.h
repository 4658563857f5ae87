#pragma once
// RunnerLevelManagerBase: the base of every per-level manager (roads, gates, enemies, ...).
// The owning RunnerLevel initialises it once, switches it on and off with the level, and asks it
// to lay itself out again on a refresh.
#include <algorithm>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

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
  // Fills `list` with the T of each direct child of the manager's object that has one, in child
  // order, each once: how a manager finds its elements.
  template <typename T>
  void GatherChildElements(std::vector<T*>& list) const {
    list.clear();
    for (engine::Transform* child : transform().Children())
      if (T* element = child->sceneObject().template GetComponent<T>())
        if (std::find(list.begin(), list.end(), element) == list.end()) list.push_back(element);
  }

 private:
  RunnerLevel* _runnerLevel = nullptr;
  bool _isInitialized = false;
  bool _isActive = false;
};

}  // namespace game
