#pragma once
// SpriteArt: paints generated sprites into their cells of the atlas image, and the drawing kit for
// painters handed in from outside the engine (icons of the game).
// Shapes are drawn from signed distances (negative inside) with one pixel of anti-aliasing, blended
// over what is already in the cell (straight alpha). Cells start transparent. Cell coordinates are
// pixels from the cell's top-left corner, y down; a pixel's centre is at (x + 0.5, y + 0.5).
#include <algorithm>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ImageRGBA.h"

namespace engine::ui::art {

// A cell of the atlas: pixels [x, x + width) x [y, y + height), y down.
struct Cell {
  ImageRGBA& image;
  int x, y, width, height;
};

inline constexpr float kPi = 3.14159265358979f;

// 0xRRGGBB as a colour.
glm::vec4 Rgb(int hex, float alpha = 1.f);
inline glm::vec2 CellSize(const Cell& cell) { return {static_cast<float>(cell.width), static_cast<float>(cell.height)}; }

// Distances to shapes.
float Circle(glm::vec2 p, glm::vec2 c, float r);
float RoundedBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r);
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c);  // exact
// Rotates p about c by `radians` (y down: positive turns clockwise on screen).
glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float radians);

// Blends `color` with `coverage` (0..1) over one pixel of the cell.
void BlendPixel(const Cell& cell, int x, int y, const glm::vec4& color, float coverage);

// Blends `color` over the cell where the distance field is inside; `alphaAt` scales the coverage per
// pixel (gradients, rays).
template <typename Sdf, typename AlphaAt>
void FillWith(const Cell& cell, Sdf sdf, const glm::vec4& color, AlphaAt alphaAt) {
  for (int y = 0; y < cell.height; ++y)
    for (int x = 0; x < cell.width; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float coverage = std::clamp(0.5f - sdf(p), 0.f, 1.f) * alphaAt(p);
      if (coverage > 0.f) BlendPixel(cell, x, y, color, coverage);
    }
}

template <typename Sdf>
void Fill(const Cell& cell, Sdf sdf, const glm::vec4& color) {
  FillWith(cell, sdf, color, [](glm::vec2) { return 1.f; });
}

// Fills the shape with an outline of `width` pixels around it.
template <typename Sdf>
void FillOutlined(const Cell& cell, Sdf sdf, const glm::vec4& fill, const glm::vec4& outline, float width) {
  Fill(cell, [&](glm::vec2 p) { return sdf(p) - width; }, outline);
  Fill(cell, sdf, fill);
}

enum class ArrowDirection { Right, Left, Up, Down };

void PaintRoundedRect(const Cell& cell, float radius);
void PaintCircle(const Cell& cell);
void PaintHand(const Cell& cell, bool closed);
void PaintTapRing(const Cell& cell);
void PaintArrow(const Cell& cell, ArrowDirection direction);
void PaintSunRays(const Cell& cell, int rays);
void PaintSolid(const Cell& cell);  // opaque white

}  // namespace engine::ui::art
