/*
 * Initialises the obstacles, listens for each one running out of hits, and puts them back on the
 * road at a level refresh.
 */
#include "game/elements/ObstacleManager.h"

#include "engine/scene/SceneObject.h"
#include "game/elements/ObstacleBase.h"

namespace game {

void ObstacleManager::OnInitialize() {
  GatherChildElements(Obstacles);
  // Dropping earlier subscriptions first keeps a repeated initialisation from handling one
  // obstacle twice.
  _subscriptions.Clear();
  for (ObstacleBase* obstacle : Obstacles) {
    obstacle->Initialize();
    _subscriptions += obstacle->OnBeforeDestroyed.Subscribe([this](ObstacleBase& o) { Obstacle_OnBeforeDestroyed(o); });
  }
}

void ObstacleManager::OnLevelRefresh(RunnerLevel*) {
  GatherChildElements(Obstacles);
  for (ObstacleBase* obstacle : Obstacles) obstacle->Revalidate();
}

// Switched off rather than destroyed, so its pointer in Obstacles stays usable.
void ObstacleManager::Obstacle_OnBeforeDestroyed(ObstacleBase& obstacle) { obstacle.sceneObject().SetActive(false); }

void ObstacleManager::OnDestroyed() { _subscriptions.Clear(); }

}  // namespace game
