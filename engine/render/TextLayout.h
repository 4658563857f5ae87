#pragma once
// TextLayout: places the glyphs of a one-font UTF-8 text (with '\n' and word wrapping) as quads in
// pixels, y down, around an anchor at (0, 0). World texts and the renderer's own labels share it.
//
// Horizontal: with a wrap width the text block is a rectangle from -width/2 to +width/2 and lines
// align inside it; without one, lines start at 0 (Left), centre on 0 (Center) or end at 0 (Right).
// Vertical: the block's top (Top), middle (Middle) or bottom (Bottom) is at y = 0.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Font.h"
#include "engine/render/TextAlign.h"

namespace engine {

struct TextQuad {
  glm::vec2 min, max;      // pixels, y down
  glm::vec2 uvMin, uvMax;  // atlas
};

struct TextLayoutResult {
  std::vector<TextQuad> quads;
  glm::vec2 size{0.f};  // of the block
  int lines = 0;
};

struct TextLayoutSettings {
  float pixelSize = 48.f;  // em size of the text
  float wrapWidth = 0.f;   // 0: no wrapping
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
};

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& settings);
// The same into `result`, reusing its buffers (a warm call allocates nothing).
void LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& settings, TextLayoutResult& result);

}  // namespace engine
