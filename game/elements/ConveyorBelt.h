#pragma once
// ConveyorBelt: the belt that carries collected mini-game items to their consume station. Its
// object stands at the station end and faces along the road; the belt runs back from there.
//
// - Initialize(): the renderer's two materials (surface, rails) become private copies, which the
//   belt scrolls every frame at ConveyorBeltSlideSpeed; the copies die with the belt.
// - SetLength(L): the spline's last point goes L metres behind the belt object, the textures tile
//   once every uvScale metres, and the spline and its mesh are rebuilt at once (the renderer
//   takes the new mesh).
// - CollectItem(item): the item hops onto the belt (world x over 0.5 s, a 2 m hop) and rides to
//   the belt's end in z at the slide speed; then OnMiniGameItemTransportationCompleted(item).
//   An item destroyed on the way is not reported.
#include <array>
#include <memory>

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
class Spline;
class SplineMesh;
}  // namespace engine

namespace game {

class MiniGameItemBase;

class ConveyorBelt final : public engine::Component {
 public:
  engine::Spline* beltSpline = nullptr;          // on this object or a child
  engine::SplineMesh* beltSplineMesh = nullptr;  // its two channels: 0 the surface, 1 the rails
  engine::MeshRenderer* beltMesh = nullptr;
  float uvScale = 8.f;  // metres of belt per texture repeat

  bool IsInitialized() const { return _isInitialized; }
  float SlideSpeed() const { return _slideSpeed; }
  const std::array<std::shared_ptr<engine::Material>, 2>& SlidingMaterials() const { return _slidingMaterials; }

  void Initialize();
  void SetLength(float beltLength);
  void CollectItem(MiniGameItemBase& item);

  engine::Event<MiniGameItemBase&> OnMiniGameItemTransportationCompleted;

  void Update() override;
  void OnDestroyed() override;

 private:
  engine::Material* ChannelMaterial(std::size_t channel) const;

  bool _isInitialized = false;
  std::array<std::shared_ptr<engine::Material>, 2> _slidingMaterials;
  float _slideSpeed = 0.f;
};

}  // namespace game
