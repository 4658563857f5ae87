#pragma once
// ObstacleManager: the level's obstacles and speed bands (the direct children of its object carrying
// an ObstacleBase, in child order). Not an attacker container: nothing here shoots.
//
// - OnInitialize: gathers the obstacles, initialises each and hides (deactivates) each one as it
//   uses up its hits.
// - OnLevelRefresh: gathers them again and puts each on the road again.
#include <vector>

#include "engine/core/Event.h"
#include "game/runner/RunnerLevelManagerBase.h"

namespace game {

class ObstacleBase;

class ObstacleManager final : public RunnerLevelManagerBase {
 public:
  std::vector<ObstacleBase*> Obstacles;

  void OnInitialize() override;
  void OnActiveStateChanged(bool) override {}
  void OnLevelRefresh(RunnerLevel* runnerLevel) override;
  void OnDestroyed() override;

 private:
  void Obstacle_OnBeforeDestroyed(ObstacleBase& obstacle);

  engine::SubscriptionBag _subscriptions;
};

}  // namespace game
