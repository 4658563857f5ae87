#pragma once
// HitFlash: every hit on the health system of its object flashes the object's opaque looks white for
// a moment, so a player sees at once what each deflected shot struck. The flash is a colour-only
// property block (such renderers still batch) that is put back as it was; see-through parts (a blob
// shadow, a glow) keep their look. Costs nothing between hits.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace game {
class HealthSystem;
}

namespace content {

class HitFlash final : public engine::Component {
 public:
  float duration = 0.08f;  // seconds of game time
  engine::vec4 color{1.f, 1.f, 1.f, 1.f};

  void Start() override;
  void Update() override;
  bool IsFlashing() const { return _left > 0.f; }

 private:
  void Flash();
  void Restore();

  struct Saved {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::MaterialPropertyBlock block;
  };
  std::vector<Saved> _saved;
  float _left = 0.f;
  engine::Subscription _hit;
};

}  // namespace content
