/*
 * A layer moves from intact to demolished to cleaned up, swapping its one mesh for a set of
 * physics fragments on the way. Initialize has to run first, as it finds the fragment holder and
 * fills rbs, which DemolishFeedback then releases. AfterUpdate watches the game clock and destroys
 * the holder once the fragments' time is up. A layer without a holder goes through the same states
 * with no fragments.
 */
#include "game/gates/MathGateLayerObject.h"

#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"

namespace game {

namespace {
constexpr double kFragmentLifetime = 5.0;
}

void MathGateLayerObject::Initialize(bool fragmentMesh) {
  _meshRenderer = GetComponent<engine::MeshRenderer>();
  engine::Transform* parent = transform().Parent();
  _fragmentParent = parent ? parent->Find(sceneObject().Name() + "_root") : nullptr;
  _meshFragmented = fragmentMesh;
  // Clearing first keeps a repeated Initialize from listing the same bodies twice.
  rbs.clear();
  if (_fragmentParent) {
    if (fragmentMesh) {
      for (engine::Transform* child : _fragmentParent->Children()) {
        auto* body = child->sceneObject().GetComponent<engine::RigidBody>();
        if (!body) body = child->sceneObject().AddComponent<engine::RigidBody>();
        // A convex hull with volume needs at least four points, so smaller meshes get no hull
        // here.
        if (auto* renderer = child->sceneObject().GetComponent<engine::MeshRenderer>();
            renderer && renderer->GetMesh() && renderer->GetMesh()->Data().positions.size() >= 4)
          body->SetConvexHull(renderer->GetMesh()->Data().positions);
        body->SetMass(0.1f);
        body->SetKinematic(true);
        rbs.push_back(body);
      }
    } else {
      _fragmentParent->sceneObject().SetActive(false);
    }
  }
  _isInitialized = true;
}

void MathGateLayerObject::SetVisibilityState(bool visible) {
  _isVisible = visible;
  sceneObject().SetActive(visible);
  // The holder is a sibling, so switching the layer itself does not reach it. It stays off even
  // for a visible layer, or the fragments would show along with the whole mesh.
  if (_fragmentParent) _fragmentParent->sceneObject().SetActive(false);
}

void MathGateLayerObject::DemolishFeedback() {
  const GameConfigs& configs = GameConfigs::Instance();
  // Only the renderer is switched off; the layer's own object is left active.
  if (_meshRenderer) _meshRenderer->SetEnabled(false);
  if (_fragmentParent) _fragmentParent->sceneObject().SetActive(true);
  for (engine::RigidBody* body : rbs) {
    body->SetMass(1.f);
    body->SetDrag(0.5f);
    // The body must stop being kinematic before the explosion, because a kinematic body does not
    // respond to forces.
    body->SetKinematic(false);
    // Each fragment gets its own explosion centre, 0.1 along world +z from its centre of mass, so
    // the fragments are pushed towards -z rather than outwards from one shared point.
    body->AddExplosionForce(configs.MathGateLayeredExplosionForce,
                            body->WorldCenterOfMass() + engine::vec3(0.f, 0.f, 0.1f),
                            configs.MathGateLayeredExplosionRadius, configs.MathGateLayeredExplosionUpwardModifier);
    if (_demolishedMaterial)
      if (auto* renderer = body->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(_demolishedMaterial);
  }
  _isDemolished = true;
  _deadTime = engine::Time::GameTime() + kFragmentLifetime;
}

void MathGateLayerObject::AfterUpdate() {
  if (!_isDemolished || _isDeadTimeFinished || engine::Time::GameTime() <= _deadTime) return;
  _isDeadTimeFinished = true;
  if (_fragmentParent) scene().Destroy(&_fragmentParent->sceneObject());
  _fragmentParent = nullptr;
  // The bodies belong to the children of the destroyed holder, so the pointers must not be kept.
  rbs.clear();
}

}  // namespace game
