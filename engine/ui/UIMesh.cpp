/*
 * Collects one graphic's geometry in shared vertex and index buffers, with batches that cut the
 * index buffer into runs of one texture. The quad and triangle methods append vertices first, then
 * pass indices offset by the earlier vertex count to AddIndices, which opens or extends the batch.
 * Draw order is index order, so the shadow copy has to rearrange indices and batches as well as
 * add vertices.
 */
#include "engine/ui/UIMesh.h"

namespace engine::ui {

void UIMesh::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

void UIMesh::AddIndices(const std::uint32_t* first, std::size_t count, TextureId texture) {
  // Only the last batch can grow, which keeps the draw order: textures A, B, A give three batches,
  // not two.
  if (batches.empty() || batches.back().texture != texture)
    batches.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0});
  indices.insert(indices.end(), first, first + count);
  batches.back().indexCount += static_cast<std::uint32_t>(count);
}

void UIMesh::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color, TextureId texture) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color, glm::vec4(0.f)});
  const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  AddIndices(quad, 6, texture);
}

void UIMesh::AddRect(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvTopLeft,
                     const glm::vec2& uvBottomRight, const glm::vec4& color, TextureId texture) {
  const glm::vec2 corners[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
  // The v values swap ends here because corners start at the bottom left while v runs down.
  const glm::vec2 uvs[4] = {{uvTopLeft.x, uvBottomRight.y}, uvTopLeft, {uvBottomRight.x, uvTopLeft.y}, uvBottomRight};
  AddQuad(corners, uvs, color, texture);
}

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c, TextureId texture) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  const std::uint32_t tri[3] = {base, base + 1, base + 2};
  AddIndices(tri, 3, texture);
}

void UIMesh::AddShadowCopy(const glm::vec2& offset, const glm::vec4& color, bool multiplyAlpha) {
  // Counts are taken before anything grows, since the loops below append to the buffers they read.
  const std::size_t vertexCount = vertices.size();
  const std::size_t indexCount = indices.size();
  const std::size_t batchCount = batches.size();
  const auto shift = static_cast<std::uint32_t>(vertexCount);
  for (std::size_t i = 0; i < vertexCount; ++i) {
    UIVertex v = vertices[i];
    v.position += offset;
    v.color = glm::vec4(color.r, color.g, color.b, multiplyAlpha ? color.a * v.color.a : color.a);
    vertices.push_back(v);
  }
  // The copy is drawn first: the original indices move back, the copy's take their place, and each
  // batch is doubled (the copy's batch first, at the original's old range).
  indices.resize(indexCount * 2);
  // With one quad, 0 1 2 0 2 3 becomes 4 5 6 4 6 7 followed by the original six.
  for (std::size_t i = 0; i < indexCount; ++i) {
    indices[indexCount + i] = indices[i];
    indices[i] += shift;
  }
  batches.resize(batchCount * 2);
  // A batch covering indices 0 to 5 stays for the copy, and its twin starts at 6 for the original.
  for (std::size_t b = 0; b < batchCount; ++b) {
    batches[batchCount + b] = batches[b];
    batches[batchCount + b].firstIndex += static_cast<std::uint32_t>(indexCount);
  }
}

}  // namespace engine::ui
