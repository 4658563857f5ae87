#pragma once
// ColorUtilities: random colours and RGB <-> HSV conversions (hue, saturation and value in 0..1).
// HSV-to-RGB results stay within 0..1 (no high-dynamic-range values).
#include "engine/core/MathUtil.h"

namespace game {

class ColorUtilities {
 public:
  // Red, green, blue and alpha: four independent uniform values in [0, 1] from the global random source.
  static engine::vec4 RandomColor();
  // (hue, saturation, value, alpha).
  static engine::vec4 RGBToHSV(const engine::vec4& color);
  static engine::vec4 HSVToRGB(const engine::vec4& hsva);
  static engine::vec4 HSVToRGB(const engine::vec3& hsv, float alpha);
  static engine::vec4 HSVToRGB(const engine::vec3& hsv) { return HSVToRGB(hsv, 1.f); }
};

}  // namespace game
