#pragma once
// MoneyRollCollectable: the roll of money a killed enemy drops. It jumps from the enemy to a point
// near it and waits on the road; the main player running into it (a trigger contact with an object on
// the main player's layer) pays its reward into the main wallet, exactly once.
//
// - Initialize(reward) arms it; before that, and after it has paid, contacts are ignored.
// - JumpToPosition(worldPos): shrinks it to 0.01, then one jump of jumpPower to worldPos while it
//   grows back to 1, both over jumpDuration.
// - Pick-up: a money blast one unit above it, the raw reward as income "enemy_kill_reward" with a
//   simple animation from its position, the notice "+<amount><sprite=0>" at its notice point
//   (forced, rising), the roll destroyed, the money sound.
#include <string_view>

#include "engine/core/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

class MoneyRollCollectable final : public engine::Component {
 public:
  static constexpr std::string_view MoneyRewardSourceID = "enemy_kill_reward";

  engine::Template<engine::ParticleSystem> moneyBlastParticleTemplate;
  float jumpPower = 1.5f;
  float jumpDuration = 0.5f;
  engine::vec3 localSpaceNotificationSpawnPoint{0.f, 1.5f, 0.f};

  bool IsInitialized() const { return _isInitialized; }
  float MoneyReward() const { return _moneyReward; }

  void Initialize(float moneyReward);
  void JumpToPosition(const engine::vec3& worldPos);

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool _isInitialized = false;
  float _moneyReward = 0.f;
};

}  // namespace game
