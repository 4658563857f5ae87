/*
 * Rasterises flat shapes and centred text into an RGBA byte image on the CPU. Circles and lines
 * become corner lists for FillPolygon; its pixels, like those of DrawTextCentred, pass through
 * Blend, which clips to the image and composites over what is there, while Clear overwrites.
 * Positions are in pixels with y down, and a pixel is tested at its centre, half a unit in from
 * its corner. Shapes get hard edges; only text has partial coverage.
 */
#include "engine/render/ImageDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Font.h"

namespace engine {

namespace {

// Clamping first keeps the rounded value within a byte; 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// `color` over the pixel, its alpha scaled by `coverage` (0..1).
void Blend(ImageRGBA& image, int x, int y, const glm::vec4& color, float coverage) {
  // DrawTextCentred relies on this check, as its glyph boxes may hang over the image's edge.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  const float a = std::clamp(color.a * coverage, 0.f, 1.f);
  if (a <= 0.f) return;
  std::uint8_t* p = image.At(x, y);
  // White at alpha 0.5 over a byte of 51 (0.2) gives 0.5 + 0.1 = 0.6, stored as 153.
  for (int c = 0; c < 3; ++c) p[c] = ToByte(color[c] * a + (p[c] / 255.f) * (1.f - a));
  p[3] = ToByte(a + (p[3] / 255.f) * (1.f - a));
}

}  // namespace

void Clear(ImageRGBA& image, const glm::vec4& color) {
  const std::uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = bytes[i % 4];
}

void FillPolygon(ImageRGBA& image, std::span<const glm::vec2> corners, const glm::vec4& color) {
  if (corners.size() < 3 || image.Empty()) return;
  float top = corners[0].y, bottom = corners[0].y;
  for (const glm::vec2& p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Clamping to the image's rows keeps a huge or off-screen polygon from costing more than the
  // image's height.
  const int y0 = std::max(0, static_cast<int>(std::floor(top))), y1 = std::min(image.height - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<float> crossings;
  for (int y = y0; y <= y1; ++y) {
    const float sy = static_cast<float>(y) + 0.5f;
    crossings.clear();
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
      // Counting a corner on the centre line with one side only keeps the number of crossings
      // even, and a.y and b.y differ below, so the division is defined.
      if ((a.y <= sy) == (b.y <= sy)) continue;  // the edge does not cross this row's centre
      crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as entry and exit, so concave shapes work and doubly enclosed areas
    // stay empty.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Crossings at 2.0 and 5.0 fill pixels 2 to 4, whose centres are 2.5 to 4.5.
      const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
      const int x1 = std::min(image.width - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
      for (int x = x0; x <= x1; ++x) Blend(image, x, y, color, 1.f);
    }
  }
}

void FillCircle(ImageRGBA& image, const glm::vec2& centre, float radius, const glm::vec4& color) {
  constexpr int kSides = 32;
  glm::vec2 corners[kSides];
  for (int i = 0; i < kSides; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kSides;
    corners[i] = centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
  }
  FillPolygon(image, corners, color);
}

void DrawLine(ImageRGBA& image, const glm::vec2& a, const glm::vec2& b, float width, const glm::vec4& color) {
  const glm::vec2 along = b - a;
  const float length = glm::length(along);
  // A line without length has no direction to normalise, so it draws nothing.
  if (length <= 0.f) return;
  // The perpendicular at half the width: from (0,0) to (10,0) with width 4 it is (0,2), giving a
  // rectangle from y -2 to 2 with square ends.
  const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width * 0.5f);
  const glm::vec2 corners[4] = {a + side, b + side, b - side, a - side};
  FillPolygon(image, corners, color);
}

float TextWidth(const Font& font, std::string_view text, float pixelHeight) {
  return font.MeasureWidth(text.data(), text.size()) * pixelHeight / font.LineHeight();
}

void DrawTextCentred(ImageRGBA& image, const Font& font, std::string_view text, const glm::vec2& centre,
                     float pixelHeight, const glm::vec4& color) {
  const ImageRGBA& atlas = font.Atlas();
  if (atlas.Empty() || font.LineHeight() <= 0.f) return;
  const float scale = pixelHeight / font.LineHeight();
  // The baseline sits so that the line's ascent and descent are centred on `centre`.
  glm::vec2 pen(centre.x - TextWidth(font, text, pixelHeight) * 0.5f,
                centre.y + (font.Ascent() - font.Descent()) * 0.5f * scale);
  char32_t previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    // The loop header has no step; this call must advance i past the bytes it decodes.
    const char32_t c = NextCodePoint(text.data(), text.size(), i);
    if (previous) pen.x += font.Kerning(previous, c) * scale;
    const Glyph& g = font.Get(c);
    const glm::vec2 topLeft = pen + g.offset * scale, size = g.size * scale;
    // Each covered pixel samples the glyph's atlas texel under its centre.
    const int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
    const int x1 = static_cast<int>(std::ceil(topLeft.x + size.x)), y1 = static_cast<int>(std::ceil(topLeft.y + size.y));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const glm::vec2 t = (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - topLeft) / size;
        // The box was rounded outwards, so pixels whose centre misses the glyph are dropped here.
        if (t.x < 0.f || t.y < 0.f || t.x >= 1.f || t.y >= 1.f) continue;
        const glm::vec2 uv = g.uvMin + (g.uvMax - g.uvMin) * t;
        const int ax = std::clamp(static_cast<int>(uv.x * static_cast<float>(atlas.width)), 0, atlas.width - 1);
        const int ay = std::clamp(static_cast<int>(uv.y * static_cast<float>(atlas.height)), 0, atlas.height - 1);
        // Only the atlas alpha is used, as coverage; the colour comes from the caller.
        Blend(image, x, y, color, atlas.At(ax, ay)[3] / 255.f);
      }
    pen.x += g.advance * scale;
    previous = c;
  }
}

}  // namespace engine
