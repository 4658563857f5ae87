/*
 * Holds what both player looks share: copying swing durations, hiding a look, turning the sword
 * hold and drawing the next swing target.
 */
#include "game/player/MainPlayerControllerVisualBase.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"

namespace game {

void MainPlayerControllerVisualBase::Initialize() {
  const GameConfigs& configs = GameConfigs::Instance();
  DeflectMoveDuration = configs.DeflectMoveDuration;
  DeflectRestDuration = configs.DeflectRestDuration;
  DeflectReturnDuration = configs.DeflectReturnDuration;
  // Runs after the durations are copied, so a look may already use them here.
  OnInitialize();
  _isInitialized = true;
}

void MainPlayerControllerVisualBase::SetActiveState(bool activeState) {
  _isActive = activeState;
  // Read before either flag is written; ActiveSelf ignores hidden parents.
  const bool shown = sceneObject().ActiveSelf() && Enabled();
  const bool keep = _isActive && shown;
  SetEnabled(keep);
  sceneObject().SetActive(keep);
}

void MainPlayerControllerVisualBase::ChangeSwordHoldingModeToRun(bool isRun) {
  if (!swordHoldReferenceTransform) return;
  swordHoldReferenceTransform->SetLocalRotation(engine::Euler(isRun ? swordHoldEuler : swordIdleEuler));
}

int MainPlayerControllerVisualBase::NextIndexOtherThan(int current, int count) {
  if (count < 2) return 0;
  if (current < 0 || current >= count) return engine::Random::Global().Range(0, count);
  // Draws from one slot fewer and shifts past the current index: with current 1 of 4, draws 0, 1,
  // 2 give 0, 2, 3.
  const int r = engine::Random::Global().Range(0, count - 1);
  return r >= current ? r + 1 : r;
}

}  // namespace game
