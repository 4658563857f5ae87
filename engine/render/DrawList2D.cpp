/*
 * Collects vertices, indices and draw commands for screen-space triangles. Quads and rectangles go
 * through AddVertices and then AddTriangles, which asks CommandFor for the command to extend. The
 * clip on top of the stack and the current material are read at that moment, so PushClip and
 * SetMaterial affect only triangles added afterwards. Each command owns one unbroken run of the
 * shared index array.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace engine {

void DrawList2D::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clipStack_.clear();
  // uvRect_ can keep its old value, since CommandFor ignores it when comparing commands without a
  // material.
  material_.reset();
}

void DrawList2D::SetMaterial(std::shared_ptr<const Material> material, const glm::vec4& uvRect) {
  material_ = std::move(material);
  uvRect_ = uvRect;
}

void DrawList2D::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color,
                         TextureId texture) {
  Vertex2D quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = Vertex2D{corners[i], uvs[i], color};
  const std::uint32_t first = AddVertices(quad, 4);
  // Two triangles share the diagonal from corner 0 to corner 2.
  const std::uint32_t indices[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
  AddTriangles(indices, 6, texture);
}

void DrawList2D::AddRect(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax,
                         const glm::vec4& color, TextureId texture) {
  const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  AddQuad(corners, uvs, color, texture);
}

std::uint32_t DrawList2D::AddVertices(const Vertex2D* vertices, std::size_t count) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  return first;
}

void DrawList2D::AddTriangles(const std::uint32_t* indices, std::size_t count, TextureId texture) {
  // Returning here avoids leaving a command with no indices.
  if (count == 0) return;
  // Has to come before the insert: a new command takes its firstIndex from the present end of the
  // index array, and the merge test compares with that end.
  DrawCommand2D& command = CommandFor(texture);
  indices_.insert(indices_.end(), indices, indices + count);
  command.indexCount += static_cast<std::uint32_t>(count);
}

void DrawList2D::PushClip(const glm::vec4& rect) {
  // A nested clip never shows more than its parent.
  glm::vec4 clipped = rect;
  if (!clipStack_.empty()) {
    const glm::vec4& p = clipStack_.back();
    const float x0 = std::max(rect.x, p.x), y0 = std::max(rect.y, p.y);
    const float x1 = std::min(rect.x + rect.z, p.x + p.z), y1 = std::min(rect.y + rect.w, p.y + p.w);
    // Inside a parent of (0, 0, 100, 100), the rectangle (80, 20, 50, 50) becomes (80, 20, 20,
    // 50). Rectangles that do not meet get zero size rather than a negative one. The stack holds
    // finished intersections, so its top alone is the clip in force.
    clipped = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  clipStack_.push_back(clipped);
}

void DrawList2D::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

DrawCommand2D& DrawList2D::CommandFor(TextureId texture) {
  const glm::vec4 clip = clipStack_.empty() ? DrawCommand2D{}.clip : clipStack_.back();
  // Indices are appended in order, so only the last command can be extended.
  if (!commands_.empty()) {
    DrawCommand2D& last = commands_.back();
    if (last.texture == texture && last.clip == clip && last.material == material_ &&
        (!material_ || last.uvRect == uvRect_) && last.firstIndex + last.indexCount == indices_.size())
      return last;
  }
  DrawCommand2D command;
  command.texture = texture;
  command.clip = clip;
  command.material = material_;
  command.uvRect = uvRect_;
  command.firstIndex = static_cast<std::uint32_t>(indices_.size());
  commands_.push_back(command);
  return commands_.back();
}

}  // namespace engine
