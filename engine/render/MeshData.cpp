/*
 * Computes axis-aligned boxes, stored as centre and half size, from points or from a minimum and
 * maximum corner.
 */
#include "engine/render/MeshData.h"

#include <glm/common.hpp>

namespace engine {

// Grows from the current box, so a default Bounds keeps the origin inside: adding (2, 0, 0) gives
// centre (1, 0, 0).
void Bounds::Encapsulate(const glm::vec3& p) {
  const glm::vec3 mn = glm::min(Min(), p), mx = glm::max(Max(), p);
  *this = FromMinMax(mn, mx);
}

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
  Bounds b;
  b.center = (min + max) * 0.5f;
  b.extents = (max - min) * 0.5f;
  return b;
}

Bounds MeshData::ComputeBounds() const {
  // No positions give a zero-size box at the origin.
  if (positions.empty()) return {};
  glm::vec3 mn = positions[0], mx = positions[0];
  for (const auto& p : positions) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return Bounds::FromMinMax(mn, mx);
}

void MeshData::Clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
  subMeshes.clear();
}

}  // namespace engine
