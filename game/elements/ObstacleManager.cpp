#include "game/elements/ObstacleManager.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/elements/ObstacleBase.h"

namespace game {

void ObstacleManager::GatherObstacles() {
  Obstacles.clear();
  for (engine::Transform* child : transform().Children())
    if (auto* obstacle = child->sceneObject().GetComponent<ObstacleBase>())
      if (std::find(Obstacles.begin(), Obstacles.end(), obstacle) == Obstacles.end()) Obstacles.push_back(obstacle);
}

void ObstacleManager::OnInitialize() {
  GatherObstacles();
  _subscriptions.Clear();
  for (ObstacleBase* obstacle : Obstacles) {
    obstacle->Initialize();
    _subscriptions += obstacle->OnBeforeDestroyed.Subscribe([this](ObstacleBase& o) { Obstacle_OnBeforeDestroyed(o); });
  }
}

void ObstacleManager::OnLevelRefresh(RunnerLevel*) {
  GatherObstacles();
  for (ObstacleBase* obstacle : Obstacles) obstacle->Revalidate();
}

void ObstacleManager::Obstacle_OnBeforeDestroyed(ObstacleBase& obstacle) { obstacle.sceneObject().SetActive(false); }

void ObstacleManager::OnDestroyed() { _subscriptions.Clear(); }

}  // namespace game
