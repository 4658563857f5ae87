/*
 * Plays the break-up of a crate and cleans up after itself. Initialize must come before Explode,
 * because a kinematic body does not react to forces. The tween list runs parallel to the body
 * list, and the tweens' completion callbacks use it to find out when the effect is over.
 */
#include "game/elements/EvolveTurretArmyCrateFrags.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/utilities/TweenUtilities.h"

namespace game {

void EvolveTurretArmyCrateFrags::Initialize(std::shared_ptr<engine::Material> material) {
  // A null material leaves the fragments with the one they already have.
  for (engine::MeshRenderer* renderer : fragsMeshRenderers)
    if (renderer && material) renderer->SetSharedMaterial(material);
  for (engine::RigidBody* body : fragsRigidbodies)
    if (body) body->SetKinematic(false);
  _fragsTweeners.assign(fragsRigidbodies.size(), engine::tween::Tween{});
}

void EvolveTurretArmyCrateFrags::Explode(const engine::vec3& explosionPosition) {
  engine::Random& random = engine::Random::Global();
  _fragsTweeners.resize(fragsRigidbodies.size());
  for (std::size_t i = 0; i < fragsRigidbodies.size(); ++i) {
    engine::RigidBody* body = fragsRigidbodies[i];
    if (!body) continue;
    const float delay = random.Range(scaleDelayMinMax.x, scaleDelayMinMax.y);
    body->AddExplosionForce(explosionForce, explosionPosition, explosionRadius, explosionupwardsModifier,
                            explosionForceMode);
    // Each tween is stored paused. Its callback destroys the effect only if no tween in the list
    // is still playing, so the longest delay decides: with delays of 0.7 and 1.2 and a duration of
    // 0.4, removal comes after 1.6 seconds.
    _fragsTweeners[i] = engine::tween::Scale(body->transform(), 0.01f, scaleDuration)
                            .SetEase(scaleEase)
                            .SetLink(&sceneObject())
                            .SetDelay(delay)
                            .OnComplete([this] {
                              for (const engine::tween::Tween& t : _fragsTweeners)
                                if (TweenUtilities::IsActiveAndPlaying(t)) return;
                              scene().Destroy(&sceneObject());
                            })
                            .Pause();
  }
  // Started only once the list is complete, so no callback can judge by a half-filled one. Slots
  // of missing bodies hold empty tweens and are skipped.
  for (engine::tween::Tween& t : _fragsTweeners)
    if (t) t.Play();
  _isExploded = true;
}

}  // namespace game
