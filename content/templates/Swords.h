#pragma once
// The swords: one look per gun level, each with its skill and its icon in the template's data record
// (GunDataVisualInfo), and the layout of the queue of swords that trails the player.
//   level 0  steel blade, no skill
//   level 1  green energy blade, double shot
//   level 2  magenta crystal blade with a gold guard, triple shot
// Levels past the last reuse it. The grip sits at the sword's origin and the blade points along +y.
#include <vector>

#include "engine/scene/Template.h"
#include "game/player/guns/GunDataVisual.h"

namespace game {
class SwordManager;
}

namespace content {

std::vector<engine::Template<game::GunDataVisual>> SwordTemplates();
// Where the queued swords float: a short row close beside the player's left, small and tilted, readable
// from the chase view and kept in the picture on bends.
void ApplySwordQueueLayout(game::SwordManager& swordManager);

}  // namespace content
