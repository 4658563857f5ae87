/*
 * Keeps a renderer's mesh, material list and property block, and works out its bounds. The
 * material in slot 0 is either shared or this renderer's own copy; ownsFirstMaterial_ records
 * which, and both shared setters reset it.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/common.hpp>

#include "engine/scene/Transform.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
  if (material) materials_.push_back(std::move(material));
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty())
    materials_.push_back(std::move(material));
  else
    materials_[0] = std::move(material);
  ownsFirstMaterial_ = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownsFirstMaterial_ = false;
}

// Copies at most once until a shared setter runs again. An empty list or a null first entry gets a
// new default material, which is Lit.
std::shared_ptr<Material> MeshRenderer::GetMaterial() {
  if (materials_.empty()) {
    materials_.push_back(std::make_shared<Material>());
    ownsFirstMaterial_ = true;
  } else if (!ownsFirstMaterial_) {
    materials_[0] = materials_[0] ? materials_[0]->Copy() : std::make_shared<Material>();
    ownsFirstMaterial_ = true;
  }
  return materials_[0];
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }

Bounds MeshRenderer::LocalBounds() const { return mesh_ ? mesh_->LocalBounds() : Bounds{}; }

Bounds MeshRenderer::WorldBounds() const { return TransformBounds(LocalBounds(), transform().LocalToWorld()); }

// The bits of i pick the corner: i = 5 (binary 101) takes max x, min y, max z. All eight are
// needed because a rotation can make any of them the extreme. Only x, y and z of the product are
// used, so the matrix must be affine.
Bounds TransformBounds(const Bounds& local, const glm::mat4& matrix) {
  const glm::vec3 mn = local.Min(), mx = local.Max();
  glm::vec3 outMin(1e30f), outMax(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z);
    const glm::vec3 p = glm::vec3(matrix * glm::vec4(corner, 1.f));
    outMin = glm::min(outMin, p);
    outMax = glm::max(outMax, p);
  }
  return Bounds::FromMinMax(outMin, outMax);
}

}  // namespace engine
