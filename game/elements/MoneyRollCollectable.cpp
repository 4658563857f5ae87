/*
 * Arms a money roll with its reward, animates its jump, and pays out when the main player touches
 * it. _isInitialized is the armed flag: Initialize sets it and a successful payment clears it.
 */
#include "game/elements/MoneyRollCollectable.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/economy/pickup/MoneyPickup.h"

namespace game {

namespace tw = engine::tween;

void MoneyRollCollectable::Initialize(float moneyReward) {
  _moneyReward = moneyReward;
  _isInitialized = true;
}

void MoneyRollCollectable::JumpToPosition(const engine::vec3& worldPos) {
  engine::Transform& t = transform();
  t.SetLocalScale(engine::vec3(0.01f));
  // The single hop and the growth share jumpDuration, so the roll reaches full size as it lands.
  tw::NewSequence()
      .Append(tw::Jump(t, worldPos, jumpPower, 1, jumpDuration))
      .Join(tw::Scale(t, 1.f, jumpDuration))
      .SetLink(&sceneObject());
}

void MoneyRollCollectable::OnTriggerEnter(engine::Collider& other) {
  if (!_isInitialized || other.sceneObject().Layer() != TagsAndLayers::MainPlayerLayerIndex()) return;
  // When the payment returns false the roll stays armed and in place, so a later contact can try
  // again.
  if (!PayMoneyPickup({"Money roll", MoneyRewardSourceID, _moneyReward, transform().Position(),
                       transform().TransformPoint(localSpaceNotificationSpawnPoint), &moneyBlastParticleTemplate}))
    return;
  _isInitialized = false;  // pays once, even if another contact begins before it is gone
  scene().Destroy(&sceneObject());
}

}  // namespace game
