#include "game/ending/PreEndingRoadCollectable.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/core/TagsAndLayers.h"
#include "game/economy/PlayerWallet.h"
#include "game/elements/WorldNotice.h"
#include "game/feedback/AudioManager.h"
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
  if (const auto* player = object.GetComponentInParent<PlayerControllerBase>(true); player && player->IsDead()) return;
  GameManager* game = GameManager::ExistingInstance();
  PlayerWallet* wallet = game ? game->MainWallet() : nullptr;
  if (!wallet) {
    engine::LogError("Money pile run over with no main wallet; it stays on the road");
    return;
  }
  _isCollected = true;  // pays once, even if another contact begins before it is gone

  const engine::vec3 position = transform().Position();
  if (moneyBlastParticleTemplate) {
    if (engine::ParticleSystem* blast = engine::Spawn(moneyBlastParticleTemplate, nullptr,
                                                      position + engine::vec3(0.f, 1.f, 0.f), engine::Identity())) {
      blast->stopAction = engine::StopAction::Destroy;
      blast->Play();
    }
  }
  const PlayerWallet::IncomeData income(std::string(MoneyRewardSourceID), _moneyReward, true);
  wallet->AddCurrencyWithSimpleAnim(income, position);
  const std::string note = wallet->CreateTextWithIcon(_moneyReward, true, PlayerWallet::IconPlacement::After);
  ShowWorldNotice({note, transform().TransformPoint(fadingNotificationSpawnPoint), engine::vec3(0.f, 1.f, 0.f), true});
  scene().Destroy(&sceneObject());
  AudioManager::PlaySound(SoundID::HitMoneyStack, true, 1.f, false);
}

}  // namespace game
