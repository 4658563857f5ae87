/*
 * Reads a digit's width from its renderer's bounds on each call.
 */
#include "game/player/Digit.h"

namespace game {

float Digit::Width() const { return meshRenderer ? meshRenderer->WorldBounds().Size().x : 0.f; }

}  // namespace game
