/*
 * Readies the obstacle's health, then starts its rotator if present.
 */
#include "game/elements/ObstacleStatic.h"

#include "game/elements/ObstacleRotator.h"

namespace game {

void ObstacleStatic::OnInitialize() {
  InitializeHealth();
  if (rotator) rotator->StartRotation();
}

}  // namespace game
