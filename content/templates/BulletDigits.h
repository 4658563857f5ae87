#pragma once
// The digit meshes a deflected projectile shows: 0-9 and the plus sign, each one bold mesh of
// seven-segment bars in bright gold, about 0.5 m tall so that the numbers read at phone size.
#include <vector>

#include "engine/scene/Template.h"
#include "game/player/Digit.h"

namespace content {

std::vector<engine::Template<game::Digit>> DigitTemplates();  // index = the digit
engine::Template<game::Digit> PlusSymbolTemplate();

}  // namespace content
