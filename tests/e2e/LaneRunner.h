#pragma once
// LaneRunner: the runner of the whole-level tests: a character controller under the level that
// follows the road at a fixed offset and speed. `setup` adds the test's own components (a gate
// passer, say) before the runner starts; after each stepped frame, Report() hands the runner's
// position to the level's attackers and returns it.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/RunnerFollowerVariants.h"
#include "game/runner/RunnerLevel.h"

namespace e2e_testing {

struct LaneRunner {
  engine::SceneObject* object = nullptr;
  game::RunnerFollower_CharacterController* follower = nullptr;
  bool finished = false;
  engine::Subscription done;

  static std::unique_ptr<LaneRunner> Start(engine::Scene& scene, game::RunnerLevel& level, float offset, float speed,
                                           const std::function<void(engine::SceneObject&)>& setup = {}) {
    auto runner = std::make_unique<LaneRunner>();
    runner->object = scene.CreateObject("Runner", &level.sceneObject());
    auto* controller = runner->object->AddComponent<engine::CharacterController>();
    controller->radius = 0.4f;
    if (setup) setup(*runner->object);
    runner->follower = runner->object->AddComponent<game::RunnerFollower_CharacterController>();
    runner->follower->controllerWidth = 2.f * controller->radius;
    runner->follower->Initialize(level.roadManager);
    runner->follower->TeleportToPosition(0.f, offset);
    runner->follower->FinalSpeed().SetBaseValue(speed);
    runner->follower->moveTweenSpeed = speed;
    runner->done = runner->follower->OnAllRoadFinished.Subscribe([r = runner.get()] { r->finished = true; });
    runner->follower->SetActiveState(true);
    return runner;
  }

  engine::vec3 Report(game::RunnerLevel& level) const {
    const engine::vec3 at = object->transform().Position();
    level.UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance(at, follower->ActiveRoadDistance());
    return at;
  }
};

}  // namespace e2e_testing
