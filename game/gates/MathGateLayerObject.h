#pragma once
// MathGateLayerObject: one breakable layer in front of a layered sub gate. Its pre-cut fragments
// live under a sibling named as the layer followed by "_root"; they stay hidden (kinematic debris
// bodies) until the layer is demolished, then fly apart with an explosion impulse and are removed
// five seconds later.
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
class RigidBody;
class Transform;
}  // namespace engine

namespace game {

class MathGateLayerObject final : public engine::Component {
 public:
  std::vector<engine::RigidBody*> rbs;

  bool IsInitialized() const { return _isInitialized; }
  bool IsVisible() const { return _isVisible; }
  bool IsDemolished() const { return _isDemolished; }
  engine::Transform* FragmentParent() const { return _fragmentParent; }

  // With fragments: each child of the fragment holder becomes a kinematic debris body (mass 0.1)
  // shaped as the convex hull of its mesh. Without: the holder is switched off.
  void Initialize(bool fragmentMesh);
  void SetVisibilityState(bool visible);
  void SetDemolishedMaterial(std::shared_ptr<engine::Material> material) { _demolishedMaterial = std::move(material); }
  void DemolishFeedback();

  void AfterUpdate() override;

 private:
  engine::Transform* _fragmentParent = nullptr;
  bool _isInitialized = false;
  bool _isVisible = false;
  double _deadTime = 0.0;
  bool _isDeadTimeFinished = false;
  bool _isDemolished = false;
  engine::MeshRenderer* _meshRenderer = nullptr;
  bool _meshFragmented = false;
  std::shared_ptr<engine::Material> _demolishedMaterial;
};

}  // namespace game
