#pragma once
// WorldNotice: a floating text shown in the world where something was earned (a money pick-up).
// The fading-notification creator shows them; until it is part of the game, the screen layer installs
// its shower with SetWorldNoticeShower, and without one each notice goes to the log at debug level.
// Texts may carry the rich-text sprite tag of the currency icon ("<sprite=0>").
#include <functional>
#include <string>

#include "engine/core/MathUtil.h"

namespace game {

struct WorldNotice {
  std::string text;
  engine::vec3 position{0.f};
  engine::vec3 direction{0.f, 1.f, 0.f};
  bool forceShow = false;
};

using WorldNoticeShower = std::function<void(const WorldNotice&)>;
void SetWorldNoticeShower(WorldNoticeShower shower);
void ShowWorldNotice(const WorldNotice& notice);

}  // namespace game
