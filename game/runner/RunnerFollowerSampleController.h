#pragma once
// RunnerFollowerSampleController: a small harness that shows a number over a follower, starting at 1.
// Passing a math gate changes it through the gate's operation (wired in when gates exist).
#include "engine/render/Text3D.h"
#include "game/runner/RunnerFollowerInput.h"

namespace game {

class RunnerFollowerSampleController final : public engine::Component {
 public:
  RunnerFollowerInput* runnerFollowerInput = nullptr;
  engine::Text3D* valueText = nullptr;

  bool IsInitialized() const { return _isInitialized; }
  int TestValue() const { return _testValue; }

  void Initialize();
  void UpdateValue(int value);

 private:
  bool _isInitialized = false;
  int _testValue = 1;
};

}  // namespace game
