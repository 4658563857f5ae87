/*
 * Scrolls the belt's textures and carries items along it at one shared slide speed, so items
 * appear to ride on the moving surface. Initialize has to come first for both: it makes the
 * material copies that Update scrolls and reads the speed that CollectItem divides by. SetLength
 * reshapes the spline, retiles the textures and refreshes the mesh.
 */
#include "game/elements/ConveyorBelt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/config/ShaderPropertyID.h"
#include "game/elements/MiniGameItemBase.h"

namespace game {

namespace {
constexpr float kHopOnDuration = 0.5f;  // seconds to reach the belt sideways
constexpr float kHopHeight = 2.f;
constexpr float kHopHalfDuration = 0.25f;
}  // namespace

void ConveyorBelt::Initialize() {
  if (beltMesh) {
    std::vector<std::shared_ptr<engine::Material>> materials = beltMesh->SharedMaterials();
    // Forces exactly two slots: a shorter list is padded with nulls, which become new Lit
    // materials below, and a longer one loses its extras.
    materials.resize(_slidingMaterials.size());
    for (std::size_t i = 0; i < _slidingMaterials.size(); ++i) {
      _slidingMaterials[i] = materials[i] ? materials[i]->Copy() : engine::Material::Create(engine::ShaderKind::Lit);
      materials[i] = _slidingMaterials[i];
    }
    // `materials` is a local copy of the list, so the renderer uses the new ones only once it is
    // handed back.
    beltMesh->SetSharedMaterials(std::move(materials));
  }
  _slideSpeed = GameConfigs::Instance().ConveyorBeltSlideSpeed;
  _isInitialized = true;
}

// Prefers the private copy and falls back to the renderer's shared material, which is what
// SetLength edits when it runs before Initialize.
engine::Material* ConveyorBelt::ChannelMaterial(std::size_t channel) const {
  if (_slidingMaterials[channel]) return _slidingMaterials[channel].get();
  if (!beltMesh || channel >= beltMesh->SharedMaterials().size()) return nullptr;
  return beltMesh->SharedMaterials()[channel].get();
}

void ConveyorBelt::Update() {
  if (!_isInitialized || uvScale == 0.f) return;
  // The step is in texture repeats, not metres: at speed 4, uvScale 8 and a 0.02 s frame it is
  // 0.01.
  const float step = _slideSpeed / uvScale * engine::Time::DeltaTime();
  for (const auto& material : _slidingMaterials) {
    if (!material) continue;
    engine::vec2 offset = material->GetTextureOffset(ShaderPropertyID::_DoubleColorMap);
    // fmod keeps the sign; the offset stays in [0, 1) either way the belt runs.
    offset.y = std::fmod(offset.y - step, 1.f);
    // For example 0.005 - 0.01 leaves -0.005, which wraps to 0.995.
    if (offset.y < 0.f) offset.y += 1.f;
    material->SetTextureOffset(ShaderPropertyID::_DoubleColorMap, offset);
  }
}

void ConveyorBelt::SetLength(float beltLength) {
  if (beltSpline && beltSpline->PointCount() > 0) {
    const engine::vec3 end = transform().Position() - transform().Forward() * beltLength;
    beltSpline->SetPointPosition(beltSpline->PointCount() - 1, end, engine::Space::World);
  }
  // With uvScale 8 and a 20 m belt, repeats is 0.125 and the surface tiles 2.5 times along its
  // length.
  const float repeats = uvScale != 0.f ? 1.f / uvScale : 0.f;
  engine::Material* surface = ChannelMaterial(0);
  engine::Material* rails = ChannelMaterial(1);
  const float surfaceTilingX = surface ? surface->GetTextureScale(ShaderPropertyID::_DoubleColorMap).x : 1.f;
  if (surface) surface->SetTextureScale(ShaderPropertyID::_DoubleColorMap, {surfaceTilingX, beltLength * repeats});
  if (rails) {
    rails->SetTextureScale(ShaderPropertyID::_DoubleColorMap, {surfaceTilingX, repeats});
    rails->SetTextureOffset(ShaderPropertyID::_DoubleColorMap, {0.f, -repeats});
  }
  if (beltSpline) beltSpline->Rebuild();
  if (beltSplineMesh) {
    // An empty result leaves the renderer with the mesh it had.
    beltSplineMesh->Rebuild();
    if (beltMesh && !beltSplineMesh->Mesh().positions.empty())
      beltMesh->SetMesh(engine::Mesh::Create(beltSplineMesh->Mesh()));
  }
}

void ConveyorBelt::CollectItem(MiniGameItemBase& item) {
  engine::Transform& t = item.transform();
  const engine::vec3 belt = transform().Position();
  // From z 42 to a belt at z 50 at speed 4 the ride takes 2 s. An item already past the end, or a
  // belt without speed, gives 0. The joined tweens run side by side, so completion waits for the
  // longer of the ride and the 0.5 s hop.
  const float ride = _slideSpeed > 0.f ? std::max(belt.z - t.Position().z, 0.f) / _slideSpeed : 0.f;
  // The item can be destroyed while the tweens run, so the callback asks the Ref instead of
  // holding a plain pointer.
  engine::Ref<MiniGameItemBase> ref(&item);
  engine::tween::NewSequence()
      .Append(engine::tween::MoveX(t, belt.x, kHopOnDuration))
      .Join(engine::tween::MoveY(t, belt.y + kHopHeight, kHopHalfDuration).SetLoops(2, engine::tween::LoopType::Yoyo))
      .Join(engine::tween::MoveZ(t, belt.z, ride).SetEase(engine::Ease::Linear))
      // The belt's own event: a belt gone with its level reports nothing.
      .SetLink(&sceneObject())
      .OnComplete([this, ref] {
        if (MiniGameItemBase* collected = ref.Get()) OnMiniGameItemTransportationCompleted.Invoke(*collected);
      });
}

void ConveyorBelt::OnDestroyed() {
  OnMiniGameItemTransportationCompleted.Clear();
  for (auto& material : _slidingMaterials) material.reset();
}

}  // namespace game
