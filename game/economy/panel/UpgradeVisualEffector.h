#pragma once
// UpgradeVisualEffector: plays an UpgradeVisualParticle burst, tinted with the upgraded item's
// primary colour, on each target whenever the upgrades controller reports a level gained.
// Initialize(controller) once (the gameplay controller); AssignTargets each time a level is
// prepared (the main player). A burst is placed at creationOffset in each target's local space,
// with the target's world rotation when copyTargetOrientation, unparented (it outlives a level
// unloaded under it and destroys itself when done).
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/core/level/GameplayController.h"
#include "game/economy/panel/UpgradeVisualParticle.h"

namespace game {

class UpgradeVisualEffector final : public engine::Component, public IUpgradeVisualEffector {
 public:
  engine::Template<UpgradeVisualParticle> upgradeVisualParticleTemplate;
  engine::vec3 creationOffset{0.f, 1.f, 0.f};
  bool copyTargetOrientation = false;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  // The targets' objects (a target destroyed since is skipped).
  std::span<const engine::Ref<engine::SceneObject>> Targets() const { return _targets; }

  void Initialize(UpgradesController& upgradesController) override;
  void AssignTargets(std::span<engine::Transform* const> targets) override;

  void OnDestroyed() override;

 private:
  void UpgradesController_OnItemUpgraded(UpgradeItemBase* item);

  std::vector<engine::Ref<engine::SceneObject>> _targets;
  bool _isInitialized = false;
  bool _isActive = false;
  engine::Subscription _itemUpgraded;
};

}  // namespace game
