#pragma once
// UIMesh: the triangles of one UI graphic, in its rect's local units (y up), before they go to a
// canvas's draw list. Mesh hooks (Graphic::PopulateMesh overrides, UIMeshEffect components, the
// Graphic::meshModifier function) read and change it. Batches say which texture draws which index
// range; a hook that appends geometry adds it through AddQuad / AddTriangle or extends the batches.
// Buffers are kept between frames, so rebuilding allocates nothing once warm.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ImageRGBA.h"

namespace engine::ui {

struct UIVertex {
  glm::vec2 position{0.f};
  glm::vec2 uv{0.f};
  glm::vec4 color{1.f};
  glm::vec4 color2{0.f};  // a second colour per vertex for two-colour effects
};

struct UIMeshBatch {
  TextureId texture;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UIMeshBatch> batches;

  void Clear();
  bool Empty() const { return indices.empty(); }
  // Corners bottom-left, top-left, top-right, bottom-right; uvs likewise.
  void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color, TextureId texture);
  // An axis-aligned quad. Textures have their origin at the top-left (v down) while local y is up,
  // so the uvs are given for the top-left and bottom-right corners.
  void AddRect(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvTopLeft,
               const glm::vec2& uvBottomRight, const glm::vec4& color, TextureId texture);
  void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c, TextureId texture);
  // Appends indices (already offset into `vertices`) drawn with `texture`.
  void AddIndices(const std::uint32_t* first, std::size_t count, TextureId texture);
  // Appends a copy of the current geometry drawn first (underneath), moved by `offset` and recoloured:
  // the simple drop shadow and outline effects.
  void AddShadowCopy(const glm::vec2& offset, const glm::vec4& color, bool multiplyAlpha);
};

}  // namespace engine::ui
