#pragma once
// DesaturationImageEffectController: a marker on the camera whose image the background
// desaturation applies to; it has no behaviour of its own.
#include "engine/scene/Component.h"

namespace TarselGames::Marketing::Utilities {

class DesaturationImageEffectController final : public engine::Component {};

}  // namespace TarselGames::Marketing::Utilities
