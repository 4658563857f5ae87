#pragma once
// PreEndingRoadCollectable: the money pile hidden inside a pre-ending block. It waits inactive until
// its block falls; then the main player running over it (a trigger contact with an object on the
// "MainPlayer" layer) pays its money into the main wallet once, as income "breakable_reward" (raw:
// the wallet's income multiplier applies), with a money blast, the floating money note rising from
// fadingNotificationSpawnPoint (local) and the money sound; the pile is then destroyed.
// A dead player collects nothing.
#include <string_view>

#include "engine/core/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

class PreEndingRoadCollectable final : public engine::Component {
 public:
  static constexpr std::string_view MoneyRewardSourceID = "breakable_reward";

  engine::Template<engine::ParticleSystem> moneyBlastParticleTemplate;
  engine::vec3 fadingNotificationSpawnPoint{0.f, 1.5f, 0.f};

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  float MoneyReward() const { return _moneyReward; }

  void Initialize(float moneyReward);
  void SetActiveState(bool isActive);

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool _isInitialized = false;
  bool _isActive = false;
  bool _isCollected = false;
  float _moneyReward = 0.f;
};

}  // namespace game
