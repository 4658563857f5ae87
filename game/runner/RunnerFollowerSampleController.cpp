/*
 * Keeps an integer, starting from 1, and mirrors each change as text into valueText when set.
 */
#include "game/runner/RunnerFollowerSampleController.h"

#include <string>

namespace game {

void RunnerFollowerSampleController::Initialize() {
  UpdateValue(1);
  _isInitialized = true;
}

void RunnerFollowerSampleController::UpdateValue(int value) {
  _testValue = value;
  if (valueText) valueText->text = std::to_string(value);
}

}  // namespace game
