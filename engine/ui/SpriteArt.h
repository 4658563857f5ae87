#pragma once
// SpriteArt: paints each generated UI sprite into its cell of the atlas image.
// Shapes are drawn from signed distances with one pixel of anti-aliasing, blended over what is
// already in the cell (straight alpha). Cells start transparent.
#include "engine/render/Image.h"

namespace engine::ui::art {

// A cell of the atlas: pixels [x, x + width) x [y, y + height), y down.
struct Cell {
  ImageRGBA& image;
  int x, y, width, height;
};

enum class ArrowDirection { Right, Left, Up, Down };

inline constexpr int kSwordLevels = 5;

void PaintRoundedRect(const Cell& cell, float radius);
void PaintCircle(const Cell& cell);
void PaintCoin(const Cell& cell);
void PaintSword(const Cell& cell, int level);  // level 1 .. kSwordLevels, each with its own look
void PaintHand(const Cell& cell, bool closed);
void PaintTapRing(const Cell& cell);
void PaintArrow(const Cell& cell, ArrowDirection direction);
void PaintSunRays(const Cell& cell, int rays);
void PaintSolid(const Cell& cell);  // opaque white

}  // namespace engine::ui::art
