#pragma once
// FloatingNotices: shows the world notices of the game (a money pick-up's "+15 <coin>") as world
// rich texts that rise from where they were earned and fade out. While this component exists it is
// the game's notice shower; it hands the shower back (to the log) when it goes.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace game {
struct WorldNotice;
}

namespace content {

class FloatingNotices final : public engine::Component {
 public:
  float riseDistance = 1.6f;  // metres along the notice's direction
  float duration = 1.1f;      // seconds from showing to gone
  float fontSize = 8.f;
  engine::vec4 color{1.f, 0.86f, 0.25f, 1.f};

  void OnCreate() override;
  void OnDestroyed() override;
  void Show(const game::WorldNotice& notice);
};

}  // namespace content
