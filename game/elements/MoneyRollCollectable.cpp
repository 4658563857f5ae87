#include "game/elements/MoneyRollCollectable.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/TagsAndLayers.h"
#include "game/economy/PlayerWallet.h"
#include "game/elements/WorldNotice.h"
#include "game/feedback/AudioManager.h"

namespace game {

namespace tw = engine::tween;

void MoneyRollCollectable::Initialize(float moneyReward) {
  _moneyReward = moneyReward;
  _isInitialized = true;
}

void MoneyRollCollectable::JumpToPosition(const engine::vec3& worldPos) {
  engine::Transform& t = transform();
  t.SetLocalScale(engine::vec3(0.01f));
  tw::NewSequence()
      .Append(tw::Jump(t, worldPos, jumpPower, 1, jumpDuration))
      .Join(tw::Scale(t, 1.f, jumpDuration))
      .SetLink(&sceneObject());
}

void MoneyRollCollectable::OnTriggerEnter(engine::Collider& other) {
  if (!_isInitialized || other.sceneObject().Layer() != TagsAndLayers::MainPlayerLayerIndex()) return;
  GameManager* game = GameManager::ExistingInstance();
  PlayerWallet* wallet = game ? game->MainWallet() : nullptr;
  if (!wallet) {
    engine::LogError("Money roll picked up with no main wallet; it stays on the road");
    return;
  }
  _isInitialized = false;  // pays once, even if another contact begins before it is gone

  const engine::vec3 position = transform().Position();
  if (moneyBlastParticleTemplate) {
    if (engine::ParticleSystem* blast = engine::Spawn(moneyBlastParticleTemplate, nullptr,
                                                      position + engine::vec3(0.f, 1.f, 0.f), engine::Identity())) {
      blast->stopAction = engine::StopAction::Destroy;
      blast->Play();
    }
  }
  const PlayerWallet::IncomeData income(std::string(MoneyRewardSourceID), _moneyReward, true);
  const std::string notice = wallet->CreateTextWithIcon(_moneyReward, true, PlayerWallet::IconPlacement::After);
  wallet->AddCurrencyWithSimpleAnim(income, position);
  ShowWorldNotice({notice, transform().TransformPoint(localSpaceNotificationSpawnPoint), engine::vec3(0.f, 1.f, 0.f), true});
  scene().Destroy(&sceneObject());
  AudioManager::PlaySound(SoundID::HitMoneyStack, true, 1.f, false);
}

}  // namespace game
