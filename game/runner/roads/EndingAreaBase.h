#pragma once
// EndingAreaBase: the last road piece of a level, a straight stretch between two marker points, with
// the protocol of the ending animation: StartEndingAnimation(onFinish) -> the subclass plays its
// celebration -> EndingAnimationFinished() runs onFinish, then OnEndingAnimationFinished, and only then
// clears IsEndingAnimationActive.
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "game/runner/roads/RoadBase.h"

namespace game {

class EndingAreaBase : public RoadBase {
 public:
  engine::Transform* movementStartPoint = nullptr;
  engine::Transform* movementFinishPoint = nullptr;
  float roadWidth = 4.f;

  bool IsEndingAnimationActive() const { return _isEndingAnimationActive; }
  engine::Event<> OnEndingAnimationFinished;

  void StartEndingAnimation(std::function<void()> onFinish);

  void OnInitialize() override {}
  // Laying the road (the road manager does it again whenever a piece is rebuilt) may move and turn
  // the area: its cached direction and length are worked out afresh each time, where the original
  // design kept the first ones for good and left a re-laid ending pointing the old way.
  void OnRunnerLevelCreate() override { ForgetCachedGeometry(); }
  RoadPoint GetEntryPoint() override;
  RoadPoint GetExitPoint() override;
  RoadPoint GetPoint(float distance, float offset) override;
  RoadPoint GetClosestPoint(const engine::vec3& position) override;
  float GetLength(float offset) override;
  void OnRoadRebuild() override { ForgetCachedGeometry(); }
  void OnDestroyed() override;

 protected:
  virtual void OnEndingAnimationStarted() = 0;
  void EndingAnimationFinished();

  float TotalDistance();
  engine::vec3 RoadDirection();
  engine::vec3 RoadRight();
  engine::vec3 StartPosition() const;
  engine::vec3 FinishPosition() const;
  void ForgetCachedGeometry();

 private:
  bool _isEndingAnimationActive = false;
  float _totalDistance = 0.f;
  engine::vec3 _roadDirection{0.f};
  std::function<void()> _endingAnimationFinishCallback;
};

}  // namespace game
