#pragma once
// MeshData: a mesh on the CPU, as generators make it and the renderer uploads it.
// Triangles are counter-clockwise seen from the front in the engine's left-handed view
// (the renderer decides culling from that). Submeshes index ranges of `indices` so one mesh can
// carry two material channels (a belt's body and its stripes).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 extents{0.f};  // half sizes
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  glm::vec3 Size() const { return extents * 2.f; }
  void Encapsulate(const glm::vec3& p);
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);
};

struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // one per position, or empty
  std::vector<glm::vec2> uvs;      // one per position, or empty
  std::vector<glm::vec4> colors;   // one per position, or empty (white)
  std::vector<std::uint32_t> indices;
  std::vector<SubMesh> subMeshes;  // empty: one submesh over all indices

  Bounds ComputeBounds() const;
  std::size_t TriangleCount() const { return indices.size() / 3; }
  void Clear();
};

}  // namespace engine
