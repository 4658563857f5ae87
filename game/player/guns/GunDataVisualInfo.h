#pragma once
// GunDataVisualInfo: the data record a sword template carries, read without spawning the sword
// (engine::Template::Data): the icon shown in lists and offers, and the sword's skill.
#include "engine/ui/SpriteAtlas.h"
#include "game/player/guns/Skills.h"

namespace game {

struct GunDataVisualInfo {
  engine::ui::SpriteId visualIcon;
  Skills skill = Skills::None;
};

}  // namespace game
