#pragma once
// Skills: the extra-shot skill of the sword in the player's hand (GunDataVisual::skill).
namespace game {

enum class Skills { None = 0, DoubleShoot = 1, Critical = 2, TripleShoot = 3, Ricochet = 4 };

}  // namespace game
