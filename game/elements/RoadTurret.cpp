/*
 * Passes start-up and switching on to the turret, if there is one, and refreshes the mount's road
 * position through its placement component.
 */
#include "game/elements/RoadTurret.h"

#include "engine/scene/SceneObject.h"
#include "game/elements/Turret.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

void RoadTurret::Initialize() {
  if (turret) turret->Initialize();
}

void RoadTurret::SetActiveState(bool isActive) {
  if (turret) turret->SetActiveState(isActive);
}

void RoadTurret::Revalidate() {
  if (auto* placement = sceneObject().GetComponent<RunnerLevelObjectTransform>()) placement->UpdateTransform();
}

}  // namespace game
