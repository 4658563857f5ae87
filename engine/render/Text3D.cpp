#include "engine/render/Text3D.h"

namespace engine {

float Text3D::UnitsPerPixel() const { return fontSize * 0.1f / Font::Default().BakedPixelSize(); }

const TextLayoutResult& Text3D::Layout() const {
  const float perPixel = UnitsPerPixel();
  const float wrapPixels = rectWidth > 0.f && perPixel > 0.f ? rectWidth / perPixel : 0.f;
  if (layoutText_ != text || layoutWidth_ != wrapPixels || layoutH_ != alignment || layoutV_ != verticalAlignment) {
    const Font& font = Font::Default();
    TextLayoutSettings settings;
    settings.pixelSize = font.BakedPixelSize();
    settings.wrapWidth = wrapPixels;
    settings.horizontal = alignment;
    settings.vertical = verticalAlignment;
    layout_ = LayoutText(font, text, settings);
    layoutText_ = text;
    layoutWidth_ = wrapPixels;
    layoutH_ = alignment;
    layoutV_ = verticalAlignment;
  }
  return layout_;
}

}  // namespace engine
