#pragma once
// CenteredEndingArea: an ending area that narrows linearly from roadWidth at its start to 0.01 m at its
// finish, so a runner that keeps its sideways offset fraction is drawn onto the centre line; when the
// level ends it plays its celebration particles and finishes one second of game time later.
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/runner/roads/EndingAreaBase.h"

namespace game {

class CenteredEndingArea final : public EndingAreaBase {
 public:
  std::vector<engine::ParticleSystem*> endingParticles;

  RoadPoint GetPoint(float distance, float offset) override;

 protected:
  void OnEndingAnimationStarted() override;
};

}  // namespace game
