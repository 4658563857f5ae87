#pragma once
// Drawing on a CPU image (ImageRGBA) without any GL: filled shapes and one-line text, blended over
// what is there by the colour's alpha. For pictures made by tools (a level's map, the game's icon)
// that must come out the same on any machine, display or not. Coordinates are pixels, origin at the
// top-left, y down; a pixel is covered when its centre is inside the shape. Parts outside the
// image are clipped.
#include <span>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ImageRGBA.h"

namespace engine {

class Font;

// Every pixel set to `color` (alpha kept as given).
void Clear(ImageRGBA& image, const glm::vec4& color);
// A polygon of any shape (even-odd rule), its corners in order.
void FillPolygon(ImageRGBA& image, std::span<const glm::vec2> corners, const glm::vec4& color);
void FillCircle(ImageRGBA& image, const glm::vec2& centre, float radius, const glm::vec4& color);
// A bar `width` pixels wide from a to b.
void DrawLine(ImageRGBA& image, const glm::vec2& a, const glm::vec2& b, float width, const glm::vec4& color);
// One line of UTF-8 text `pixelHeight` tall (the font's line height), centred on `centre`.
void DrawTextCentred(ImageRGBA& image, const Font& font, std::string_view text, const glm::vec2& centre,
                     float pixelHeight, const glm::vec4& color);
// The width in pixels DrawTextCentred gives that text at that height.
float TextWidth(const Font& font, std::string_view text, float pixelHeight);

}  // namespace engine
