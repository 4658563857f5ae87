#pragma once
// What the main player needs of the things it runs into. The gates, sword gates and obstacles of the
// level implement these on a component of the object that carries their trigger collider, or on an
// ancestor of it; the player finds them by the collider's layer ("MathGate", "SwordGate",
// "Obstacle") and a lookup up the collider's chain.
//
// - IPassableMathGate: the sub gate (side) under a position, whether it is hidden, its type and its
//   number, and consuming it once passed.
// - ISwordGateContact: a sword gate; the player hands it on through OnInteractWithSwordGate.
// - IPlayerObstacle: a knock-back obstacle, or a speed band (SpeedBandDirection() answers its slide
//   direction) that only changes the player's speed while the player is inside it.
#include <optional>

#include "engine/core/MathUtil.h"

namespace game {

class MathGateTypeBase;

class IPassableMathGate {
 public:
  struct Sub {
    int index = -1;  // the gate's own key for the side; -1: no side at that position
    bool isHidden = false;
    const MathGateTypeBase* gateType = nullptr;
    float operationNumber = 0.f;
    bool isSubtraction = false;
  };

  virtual ~IPassableMathGate() = default;
  virtual Sub GetMathGateSubForPosition(const engine::vec3& position) = 0;
  virtual void ConsumeMathGateSub(const Sub& sub) = 0;
};

class ISwordGateContact {
 public:
  virtual ~ISwordGateContact() = default;
};

class IPlayerObstacle {
 public:
  enum class SlideDirection { Forward = 1, Backward = -1 };

  virtual ~IPlayerObstacle() = default;
  // The slide direction of a speed band; empty for an obstacle that knocks the player back.
  virtual std::optional<SlideDirection> SpeedBandDirection() const = 0;
};

}  // namespace game
