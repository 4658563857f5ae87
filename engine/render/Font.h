#pragma once
// Font: the one text atlas of the game (DejaVu Sans Bold through stb_truetype), shared by world and
// UI texts. Glyph metrics are in atlas pixels at BakedPixelSize(); callers scale to their font size.
// Loading never fails hard: without the font file the atlas holds boxes for every glyph and one
// error line says why.
#include <cstdint>
#include <filesystem>

#include <glm/vec2.hpp>

#include "engine/render/ImageRGBA.h"

namespace engine {

struct Glyph {
  glm::vec2 uvMin{0.f}, uvMax{0.f};  // in the atlas, 0..1, top-left origin
  glm::vec2 size{0.f};               // quad size in pixels
  glm::vec2 offset{0.f};             // from the pen position on the baseline to the quad's top-left (y down)
  float advance = 0.f;               // pen advance in pixels
};

class Font {
 public:
  // The shared font, loaded on first use.
  static Font& Default();
  // A font from another file (tests, tools); the same fallback rules apply.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float BakedPixelSize() const { return pixelSize_; }
  float Ascent() const { return ascent_; }    // pixels above the baseline
  float Descent() const { return descent_; }  // pixels below the baseline (positive)
  float LineHeight() const { return lineHeight_; }
  // The glyph of a code point; a fallback box ('?') for one the atlas lacks. Never null.
  const Glyph& Get(char32_t codePoint) const;
  float Kerning(char32_t left, char32_t right) const;
  // Width in pixels at the baked size of a UTF-8 text on one line.
  float MeasureWidth(const char* utf8, std::size_t length) const;

  // White glyphs, coverage in alpha; filled on first use (a headless run never draws, so it only
  // ever needs the metrics).
  const ImageRGBA& Atlas() const;
  // The atlas as a texture of the current renderer (uploaded on first use, and again when another
  // renderer has been installed since).
  TextureId AtlasTexture();
  // A texel of solid white in the atlas (underlines, boxes drawn with the text's texture).
  glm::vec2 WhiteUv() const { return whiteUv_; }
  // False when the font file could not be read (every glyph is then a box).
  bool Loaded() const { return loaded_; }

 private:
  float pixelSize_ = 48.f;
  float ascent_ = 0.f, descent_ = 0.f, lineHeight_ = 0.f;
  mutable ImageRGBA atlas_;
  TextureId texture_;
  std::uint64_t textureEpoch_ = 0;
  glm::vec2 whiteUv_{0.f};
  bool loaded_ = false;
  struct Impl;
  Impl* impl_ = nullptr;
};

// Decodes one UTF-8 code point at `i` and advances it (invalid bytes give U+FFFD).
char32_t NextCodePoint(const char* utf8, std::size_t length, std::size_t& i);

}  // namespace engine
