/*
 * Pays out a money pile when the main player touches it. Initialize stores the amount and
 * SetActiveState opens the pile for pickup; until both have happened the trigger handler ignores
 * contacts.
 */
#include "game/ending/PreEndingRoadCollectable.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/economy/pickup/MoneyPickup.h"
#include "game/player/PlayerControllerBase.h"

namespace game {

void PreEndingRoadCollectable::Initialize(float moneyReward) {
  _moneyReward = moneyReward;
  _isInitialized = true;
}

void PreEndingRoadCollectable::SetActiveState(bool isActive) { _isActive = isActive; }

void PreEndingRoadCollectable::OnTriggerEnter(engine::Collider& other) {
  if (!_isInitialized || !_isActive || _isCollected) return;
  engine::SceneObject& object = other.sceneObject();
  if (object.Layer() != TagsAndLayers::MainPlayerLayerIndex()) return;
  // The controller is looked up through the parents, so the touching collider may sit on a child
  // object.
  if (const auto* player = object.GetComponentInParent<PlayerControllerBase>(true); player && player->IsDead()) return;
  // A payment that fails leaves the pile uncollected, so a later contact can try again.
  if (!PayMoneyPickup({"Money pile", MoneyRewardSourceID, _moneyReward, transform().Position(),
                       transform().TransformPoint(fadingNotificationSpawnPoint), &moneyBlastParticleTemplate}))
    return;
  _isCollected = true;  // pays once, even if another contact begins before it is gone
  scene().Destroy(&sceneObject());
}

}  // namespace game
