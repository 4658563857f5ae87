#pragma once
// MathGate: a whole gate across the road, its sub gates side by side (left to right), each
// GateWidth wide. The main player picks the sub gate at its position and consumes the gate when it
// runs through; deflected projectiles raise the number of the sub gate they hit.
//
// - Initialize() once (by the gate manager): initialises every sub gate and adds the box trigger
//   (TotalWidth x 3.2 x 0.1, centred 1.6 up, in the gate's space) that projectiles and the player meet.
// - GetMathGateSubForPosition / ConsumeMathGateSub: called by the main player.
// - IncreaseGateValue(hitPoint, value): a projectile hit (the absolute value goes to the sub gate);
//   it does not look at IsConsumed.
// - ApplyAuthoringLayout(): makes, fills and places the sub gates from MathGateDatas (level building).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/gates/MathGateSub.h"
#include "game/player/seams/IProjectileHitTarget.h"

namespace engine {
class BoxCollider;
}

namespace game {

class RunnerLevelObjectTransform;

class MathGate final : public engine::Component, public IProjectileHitTarget {
 public:
  struct MathGateData {
    std::string GateType;
    MathGateSub::MathOperation Operation = MathGateSub::MathOperation::Add;
    float OperationNumber = 1.f;
    bool IsHidden = false;
    void ApplyDataTo(MathGateSub& sub) const;
  };

  engine::Template<MathGateSub> mathGateSubTemplate;
  float GateWidth = 4.f;
  std::vector<MathGateData> MathGateDatas;
  std::vector<MathGateSub*> MathGateSubs;

  bool IsInitialized() const { return _isInitialized; }
  bool IsConsumed() const { return _isConsumed; }
  engine::BoxCollider* BoxTrigger() const { return _boxTrigger; }
  float TotalWidth() const { return GateWidth * static_cast<float>(MathGateDatas.size()); }
  game::RunnerLevelObjectTransform* RunnerLevelObjectTransform();

  // (gate, gate position, hit point)
  engine::Event<MathGate&, engine::vec3, engine::vec3> OnGateValueIncreased;
  engine::Event<MathGate&> OnConsumed;

  void Initialize();
  // Null only for a gate without sub gates.
  MathGateSub* GetMathGateSubForPosition(const engine::vec3& position) const;
  void ConsumeMathGateSub(MathGateSub& mathGateSub);
  void IncreaseGateValue(const engine::vec3& hitContactPoint, float inputValue);
  float ApplyOperationForPosition(const engine::vec3& position, float inputValue, bool consumeGate);
  void UpdateMathGateSubsLimits();
  void MainPlayerTransformationUpdated(const engine::vec3& mainPlayerWorldPosition);
  void ApplyAuthoringLayout();

  ProjectileHitTargetKind HitTargetKind() const override { return ProjectileHitTargetKind::MathGate; }
  void OnProjectileHit(const engine::vec3& projectilePosition, float damage) override;

  void OnDestroyed() override;

 private:
  void DisableTrigger();

  bool _isInitialized = false;
  bool _isConsumed = false;
  engine::BoxCollider* _boxTrigger = nullptr;
  game::RunnerLevelObjectTransform* _runnerLevelObjectTransform = nullptr;
};

}  // namespace game
