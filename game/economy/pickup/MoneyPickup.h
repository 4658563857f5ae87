#pragma once
// PayMoneyPickup: what every money object on the road does when the player picks it up: a money blast
// one unit above it (destroying itself when it stops), its raw reward as income `sourceID` into the
// main wallet with the wallet's simple animation from its position, the wallet's note of the amount
// with the currency icon after it rising from `notePosition` (forced), and the money sound. The caller
// removes its object afterwards. Nothing happens (one error line naming `what`) without a main wallet.
#include <string_view>

#include "engine/core/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"

namespace game {

struct MoneyPickup {
  std::string_view what;  // "Money roll", for the error line
  std::string_view sourceID;
  float reward = 0.f;
  engine::vec3 position{0.f};
  engine::vec3 notePosition{0.f};
  const engine::Template<engine::ParticleSystem>* blastTemplate = nullptr;
};

// False when there is no main wallet to pay into.
bool PayMoneyPickup(const MoneyPickup& pickup);

}  // namespace game
