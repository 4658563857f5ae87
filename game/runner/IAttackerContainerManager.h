#pragma once
// IAttackerContainerManager: a level manager whose elements shoot with the player's weapon stats.
// The runner level fans every stat change and the player's position out to all of them in order.
#include "engine/core/MathUtil.h"

namespace game {

class MathGateTypeBase;

class IAttackerContainerManager {
 public:
  virtual ~IAttackerContainerManager() = default;
  virtual void SetAttackersBaseStats(float powerBaseFactor, float rateBaseFactor, float rangeBaseFactor) = 0;
  virtual void SetAttackersUpgradeStats(float powerUpgradeFactor, float rateUpgradeFactor,
                                        float rangeUpgradeFactor) = 0;
  virtual void SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) = 0;
  virtual void MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition, float mainPlayerRoadDistance) = 0;
  virtual void SetAttackersVisualLevel(int level) = 0;
};

}  // namespace game
