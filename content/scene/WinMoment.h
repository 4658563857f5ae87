#pragma once
// WinMoment: the end of the road reads as a win before the finish screen comes up. When the level's
// ending area starts its celebration, confetti bursts from both lower corners of the view, just in
// front of the camera, and rains across it, and the runner's body hops twice with a full turn. Both
// fit inside the ending area's wait before the finish is reported. Between levels it only asks
// whether the ending has started, once a frame.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/core/level/LevelManager.h"
#include "game/runner/roads/EndingAreaBase.h"

namespace content {

class WinMoment final : public engine::Component {
 public:
  static constexpr float kCelebrationSeconds = 0.9f;

  engine::Ref<engine::Camera> camera;
  engine::Ref<game::LevelManager> levelManager;
  std::function<engine::Transform*()> runnerBody;  // the runner's looks (not its moving root), or null

  void Follow(game::EndingAreaBase* ending);
  void OnCreate() override;
  void Update() override;
  void Play();
  const std::vector<engine::Ref<engine::ParticleSystem>>& Confetti() const { return _confetti; }

 private:
  void Celebrate(engine::Transform& body);

  engine::Ref<game::EndingAreaBase> _ending;
  bool _played = false;
  std::vector<engine::Ref<engine::ParticleSystem>> _confetti;
  engine::Subscription _created;
};

}  // namespace content
