#pragma once
// DeathMoment: what a player sees and hears in the second between the runner dying and the finish
// being reported. The body's renderers flash white and fade back to their colours, the body is
// knocked back off what it ran into with a short hop, the camera shakes with the Explosion preset and
// the Fail sound plays. All of it runs on the unscaled clock and is over in about half a second,
// inside that second, so a paused game still shows it.
//
// Play() may be called on a body whose renderers already carry property blocks: each renderer gets
// its own block back when the flash ends, or at once if the flash is killed with the body.
#include "engine/core/MathUtil.h"
#include "engine/scene/Transform.h"

namespace game {

class CameraController;

class DeathMoment {
 public:
  static constexpr float kFlashSeconds = 0.35f;
  static constexpr float kKnockSeconds = 0.45f;
  static constexpr float kKnockDistance = 1.2f;  // metres back along the body's flat forward
  static constexpr float kKnockHeight = 0.5f;
  static inline const engine::vec4 kFlashColor{1.f, 0.95f, 0.9f, 1.f};

  // `camera` may be null (no shake).
  static void Play(engine::Transform& body, CameraController* camera);

 private:
  static void Flash(engine::Transform& body);
  static void Knock(engine::Transform& body);
};

}  // namespace game
