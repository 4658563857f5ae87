#pragma once
// DrawList2D: screen-space triangles for the UI overlay, in window pixels with the origin at the
// top-left and y down. The UI fills one list per canvas each frame; the renderer draws the lists
// after the 3D frame, in order, with alpha blending. Commands with the same texture, clip and material
// merge. A material (SetMaterial) gives the triangles after it the two-colour map (_DoubleColorMap:
// where its red is high, the vertex's second colour replaces the first) and the moving shine
// (_ShineLocation, 0..1 across the graphic); uvRect is the part of the texture the graphic shows, so
// both run over the graphic rather than the whole atlas.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ImageRGBA.h"

namespace engine {

class Material;

struct Vertex2D {
  glm::vec2 position;  // window pixels
  glm::vec2 uv;
  glm::vec4 color;      // straight alpha, 0..1
  glm::vec4 color2{0};  // second colour channel for per-vertex effects (gradients); unused by default
};

struct DrawCommand2D {
  TextureId texture;  // none: plain colour
  glm::vec4 clip{0.f, 0.f, 1e9f, 1e9f};  // x, y, width, height in window pixels
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  std::shared_ptr<const Material> material;  // none: plain sprite drawing
  glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f};       // uv min (x, y) and max (z, w) of the graphic
};

class DrawList2D {
 public:
  void Clear();
  // Adds a quad with corners p0 (top-left) .. p2 (bottom-right) given clockwise on screen.
  void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color, TextureId texture);
  void AddRect(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax,
               const glm::vec4& color, TextureId texture);
  // Raw triangles over vertices already added: the indices are absolute (add the index that
  // AddVertices returned for the first of them).
  std::uint32_t AddVertices(const Vertex2D* vertices, std::size_t count);
  void AddTriangles(const std::uint32_t* indices, std::size_t count, TextureId texture);
  void PushClip(const glm::vec4& rect);
  void PopClip();
  // The material of the triangles added from now on (null: none).
  void SetMaterial(std::shared_ptr<const Material> material, const glm::vec4& uvRect = {0.f, 0.f, 1.f, 1.f});

  const std::vector<Vertex2D>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const std::vector<DrawCommand2D>& Commands() const { return commands_; }

 private:
  DrawCommand2D& CommandFor(TextureId texture);
  std::vector<Vertex2D> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawCommand2D> commands_;
  std::vector<glm::vec4> clipStack_;
  std::shared_ptr<const Material> material_;
  glm::vec4 uvRect_{0.f, 0.f, 1.f, 1.f};
};

}  // namespace engine
