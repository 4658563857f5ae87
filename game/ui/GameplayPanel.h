#pragma once
// GameplayPanel: the panel shown while a level is played; it adds nothing to the base (the level HUD
// beside it stays visible).
#include "game/ui/UIPanel.h"

namespace game {

class GameplayPanel final : public UIPanel {};

}  // namespace game
