#pragma once
// EvolveTurretArmyCrateFrags: the shatter effect of a broken army crate. Its pre-cut fragments are
// debris bodies; the effect is spawned where the crate stood, takes the crate's material and flies
// apart from one explosion. Each fragment then shrinks away after a random delay; when the last
// shrink ends the effect removes itself.
//
// - Initialize(material): every fragment renderer gets the material; each fragment body becomes
//   dynamic (until then a template's fragments rest as kinematic bodies).
// - Explode(position): an explosion (explosionForce, explosionRadius, no upward modifier,
//   explosionForceMode) on every fragment, then the shrink tweens (to 0.01 over scaleDuration with
//   scaleEase, delayed by a draw from scaleDelayMinMax), all started together.
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class EvolveTurretArmyCrateFrags final : public engine::Component {
 public:
  std::vector<engine::RigidBody*> fragsRigidbodies;
  std::vector<engine::MeshRenderer*> fragsMeshRenderers;
  float explosionForce = 6.f;
  float explosionRadius = 3.f;
  engine::ForceMode explosionForceMode = engine::ForceMode::Impulse;
  float scaleDuration = 0.4f;
  engine::vec2 scaleDelayMinMax{0.6f, 1.2f};
  engine::Ease scaleEase = engine::Ease::InQuad;

  bool IsExploded() const { return _isExploded; }

  void Initialize(std::shared_ptr<engine::Material> material);
  void Explode(const engine::vec3& explosionPosition);

 private:
  static constexpr float explosionupwardsModifier = 0.f;
  std::vector<engine::tween::Tween> _fragsTweeners;
  bool _isExploded = false;
};

}  // namespace game
