#pragma once
// MeshRenderer: draws a mesh with one material per submesh at its object's transform.
//
// Materials: SharedMaterial() is the material as given (shared with other renderers);
// GetMaterial() gives this renderer its own copy on first call and returns it from then on (edits
// then touch only this renderer). A property block overrides named properties of whatever material
// is used, for this renderer only; renderers whose blocks set only _Color still batch together.
// Bounds: LocalBounds() of the mesh; WorldBounds() the axis-aligned box around it in world space.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // This renderer's own copy of its first material, made on first call.
  std::shared_ptr<Material> GetMaterial();

  // Copies the block in; an empty block removes the override.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  bool HasPropertyBlock() const { return !block_.Empty(); }
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }

  Bounds LocalBounds() const;
  Bounds WorldBounds() const;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownsFirstMaterial_ = false;
  MaterialPropertyBlock block_;
};

// Bounds of `local` carried through `matrix` (the axis-aligned box around the eight corners).
Bounds TransformBounds(const Bounds& local, const glm::mat4& matrix);

}  // namespace engine
