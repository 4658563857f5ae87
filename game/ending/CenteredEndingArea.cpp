/*
 * Places runners on a funnel-shaped ending and times its celebration. GetPoint shrinks the width
 * with progress, and the timer started with the particles reports the end to the base class.
 */
#include "game/ending/CenteredEndingArea.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/timer/Timers.h"

namespace game {

RoadPoint CenteredEndingArea::GetPoint(float distance, float offset) {
  const float o = engine::Clamp(offset, -1.f, 1.f);
  const float total = TotalDistance();
  const float t = total > 0.f ? engine::Clamp01(distance / total) : 0.f;
  const engine::vec3 centre = StartPosition() + (FinishPosition() - StartPosition()) * t;
  // With roadWidth 4, halfway along the width is 2, so offset 1 lies 1 m right of the centre. The
  // floor keeps the width above zero at the finish.
  const float width = std::max(roadWidth * (1.f - t), 0.01f);
  const engine::vec3 position = centre + RoadRight() * (o * width * 0.5f);
  return RoadPoint(this, distance, t, position, RoadDirection(), width, -1.f, 1.f);
}

void CenteredEndingArea::OnEndingAnimationStarted() {
  for (engine::ParticleSystem* particles : endingParticles)
    if (particles) particles->Play();
  engine::Timers::Of(scene()).After(this, 1.f, [this] { EndingAnimationFinished(); });
}

}  // namespace game
