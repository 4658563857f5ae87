/*
 * Draws random colours and converts between RGB and HSV. Both conversions use the same hue layout,
 * six sectors starting at red, and the same 0..1 scale, so the result of one can be fed to the
 * other; alpha is carried through unchanged.
 */
#include "game/utilities/ColorUtilities.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace game {

engine::vec4 ColorUtilities::RandomColor() {
  auto& random = engine::Random::Global();
  const float r = random.Range(0.f, 1.f);
  const float g = random.Range(0.f, 1.f);
  const float b = random.Range(0.f, 1.f);
  const float a = random.Range(0.f, 1.f);
  return {r, g, b, a};
}

engine::vec4 ColorUtilities::RGBToHSV(const engine::vec4& c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  float hue = 0.f;
  if (delta > 0.f) {
    if (max == c.r) hue = (c.g - c.b) / delta;
    else if (max == c.g) hue = 2.f + (c.b - c.r) / delta;
    else hue = 4.f + (c.r - c.g) / delta;
    hue /= 6.f;
    // Colours between magenta and red give a negative hue, which is moved up one turn: (1, 0, 0.5)
    // gives -0.5 / 6, then about 0.917.
    if (hue < 0.f) hue += 1.f;
  }
  const float saturation = max > 0.f ? delta / max : 0.f;
  return {hue, saturation, max, c.a};
}

engine::vec4 ColorUtilities::HSVToRGB(const engine::vec4& hsva) { return HSVToRGB(engine::vec3(hsva), hsva.w); }

engine::vec4 ColorUtilities::HSVToRGB(const engine::vec3& hsv, float alpha) {
  const float s = std::clamp(hsv.y, 0.f, 1.f);
  const float v = std::clamp(hsv.z, 0.f, 1.f);
  if (s == 0.f) return {v, v, v, alpha};
  float h = hsv.x - std::floor(hsv.x);
  h *= 6.f;
  // A tiny negative hue can round up to exactly 1 in the wrap above, giving h = 6; the modulo
  // brings that back to sector 0.
  const int sector = static_cast<int>(std::floor(h)) % 6;
  const float f = h - std::floor(h);
  const float p = v * (1.f - s), q = v * (1.f - s * f), t = v * (1.f - s * (1.f - f));
  switch (sector) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
  }
}

}  // namespace game
