#pragma once
// SoundID: the game's sound effects. The name of each identifier is also the remote-configuration
// prefix of its clip entry ("HitObstacleEnabled", "HitObstacleVolume").
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class SoundID : std::int32_t {
  Success = 0,
  Fail = 1,
  Button = 2,
  HitGate = 3,
  HitObstacle = 4,
  HitMoneyStack = 5,
  PlayerUpgrade = 6,
  Shoot = 7,
  ProjectileHit = 8,
  Break = 9,
  LayeredGateBreak = 10,
  SwordDeflect = 11,
  None = 12,
};

// Every identifier that names a sound (None excluded), in value order.
inline constexpr std::array<SoundID, 12> kAllSoundIDs = {
    SoundID::Success,     SoundID::Fail,  SoundID::Button,        SoundID::HitGate,          SoundID::HitObstacle,
    SoundID::HitMoneyStack, SoundID::PlayerUpgrade, SoundID::Shoot, SoundID::ProjectileHit, SoundID::Break,
    SoundID::LayeredGateBreak, SoundID::SwordDeflect};

std::string_view ToString(SoundID id);
std::optional<SoundID> ParseSoundID(std::string_view name);

}  // namespace game
