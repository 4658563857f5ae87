/*
 * Turns sound identifiers into names and back; parsing compares against ToString, so the two
 * directions can't drift apart for the listed sounds.
 */
#include "game/feedback/SoundID.h"

namespace game {

std::string_view ToString(SoundID id) {
  switch (id) {
    case SoundID::Success: return "Success";
    case SoundID::Fail: return "Fail";
    case SoundID::Button: return "Button";
    case SoundID::HitGate: return "HitGate";
    case SoundID::HitObstacle: return "HitObstacle";
    case SoundID::HitMoneyStack: return "HitMoneyStack";
    case SoundID::PlayerUpgrade: return "PlayerUpgrade";
    case SoundID::Shoot: return "Shoot";
    case SoundID::ProjectileHit: return "ProjectileHit";
    case SoundID::Break: return "Break";
    case SoundID::LayeredGateBreak: return "LayeredGateBreak";
    case SoundID::SwordDeflect: return "SwordDeflect";
    case SoundID::None: return "None";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "Unknown";
}

std::optional<SoundID> ParseSoundID(std::string_view name) {
  for (SoundID id : kAllSoundIDs)
    if (ToString(id) == name) return id;
  // kAllSoundIDs leaves None out, so its name is matched apart.
  if (name == "None") return SoundID::None;
  return std::nullopt;
}

}  // namespace game
