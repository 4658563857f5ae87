/*
 * Turns a world text into textured quads measured in baked font pixels and caches them per text.
 * Glyphs() compares the current settings with the key of the last layout and, on a difference,
 * runs the installed rich layout or the plain one.
 */
#include "engine/render/Text3D.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

Text3D::RichLayout g_richLayout = nullptr;

void LayOutPlain(const Text3D& text, float wrapPixels, DrawList2D& out) {
  Font& font = Font::Default();
  TextLayoutSettings settings;
  settings.pixelSize = font.BakedPixelSize();
  settings.wrapWidth = wrapPixels;
  settings.horizontal = text.alignment;
  settings.vertical = text.verticalAlignment;
  out.Clear();
  const TextureId atlas = font.AtlasTexture();
  for (const TextQuad& q : LayoutText(font, text.text, settings).quads)
    out.AddRect(q.min, q.max, q.uvMin, q.uvMax, text.color, atlas);
}

}  // namespace

void Text3D::SetRichLayout(RichLayout layout) { g_richLayout = layout; }

float Text3D::UnitsPerPixel() const { return fontSize * 0.1f / Font::Default().BakedPixelSize(); }

const DrawList2D& Text3D::Glyphs() const {
  const float perPixel = UnitsPerPixel();
  // Converts the width to layout pixels: fontSize 10 with a baked size of 50 gives 0.02 units per
  // pixel, so rectWidth 2 wraps at 100. A zero font size turns wrapping off instead of dividing by
  // zero.
  const float wrapPixels = rectWidth > 0.f && perPixel > 0.f ? rectWidth / perPixel : 0.f;
  const RichLayout layout = richText && g_richLayout ? g_richLayout : nullptr;
  // Cheap checks first: a steady text compares a few numbers and its string.
  if (key_.wrapPixels == wrapPixels && key_.color == color && key_.horizontal == alignment &&
      key_.vertical == verticalAlignment && key_.rich == richText && key_.layout == layout &&
      key_.epoch == Renderer::Epoch() && key_.text == text)
    return glyphs_;
  key_ = {text, color, wrapPixels, alignment, verticalAlignment, richText, layout, Renderer::Epoch()};
  (layout ? layout : &LayOutPlain)(*this, wrapPixels, glyphs_);
  // This refers to the cache itself, so a later rebuild changes what the caller holds.
  return glyphs_;
}

}  // namespace engine
