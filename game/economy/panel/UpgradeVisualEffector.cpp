/*
 * Answers each reported level gain by spawning one burst for every target that still exists.
 * AssignTargets() may run before or after Initialize(), since an empty list just means no burst.
 */
#include "game/economy/panel/UpgradeVisualEffector.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/economy/UpgradeItemBase.h"
#include "game/economy/UpgradesController.h"

namespace game {

void UpgradeVisualEffector::Initialize(UpgradesController& upgradesController) {
  _itemUpgraded = upgradesController.OnItemUpgraded.Subscribe(
      [this](UpgradeItemBase* item, int) { UpgradesController_OnItemUpgraded(item); });
  _isInitialized = true;
  _isActive = true;
}

void UpgradeVisualEffector::AssignTargets(std::span<engine::Transform* const> targets) {
  // Each call replaces the whole list, so the targets of the previous level do not linger; null
  // entries are dropped.
  _targets.clear();
  for (engine::Transform* target : targets)
    if (target) _targets.emplace_back(&target->sceneObject());
}

void UpgradeVisualEffector::UpgradesController_OnItemUpgraded(UpgradeItemBase* item) {
  if (!_isActive || !item || _targets.empty()) return;
  for (const auto& ref : _targets) {
    engine::SceneObject* object = ref.Get();
    if (!object) continue;
    const engine::Transform* target = &object->transform();
    // With the default offset, an unrotated, unscaled target at (2, 0, 3) gets its burst at (2, 1,
    // 3).
    const engine::vec3 position = target->TransformPoint(creationOffset);
    const engine::quat rotation = copyTargetOrientation ? target->Rotation() : engine::quat(1.f, 0.f, 0.f, 0.f);
    UpgradeVisualParticle* burst = engine::Spawn(upgradeVisualParticleTemplate, nullptr, position, rotation);
    if (!burst) continue;
    // Colours go in before Play(), so the first particles are already tinted.
    burst->ModifyParticleWithColors(item->BackgroundPrimaryColor, item->BackgroundSecondaryColor);
    burst->Play();
  }
}

void UpgradeVisualEffector::OnDestroyed() { _itemUpgraded = {}; }

}  // namespace game
