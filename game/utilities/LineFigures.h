#pragma once
// LineFigures: the line geometry shared by the timed debug figures and the gizmo figures. Each
// figure hands its segments, in drawing order, to `line(from, to)`; nothing is kept or allocated.
// - Point: three lines along the world axes, each `size` long, centred on the position.
// - Arrow: a shaft `length` long centred on the position along `forward`, and two head lines from
//   the tip, `width` across (the side axis is cross(forward, up)).
// - Circle: reference axis world up, or world right when |normal . up| >= 0.95; u = cross(normal,
//   reference), v = cross(normal, u), both normalised (zero when at most 1e-5 long); points from
//   center + v * radius around through center + (u sin a + v cos a) * radius. No segments: nothing.
// - Number: the decimal text as seven-segment line glyphs lying flat at the height of `center`
//   (glyph up is +z), cells 1.5 digit widths apart and centred on `center`.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace game::line_figures {

template <typename Line>
void Point(const glm::vec3& position, float size, Line&& line) {
  const float h = size * 0.5f;
  for (const glm::vec3& axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
    line(position - axis * h, position + axis * h);
}

template <typename Line>
void Arrow(float length, float width, const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up,
           Line&& line) {
  const glm::vec3 tip = position + forward * (length * 0.5f);
  line(position - forward * (length * 0.5f), tip);
  const glm::vec3 back = tip - forward * (width * 0.5f);
  const glm::vec3 side = glm::cross(forward, up) * (width * 0.5f);
  line(tip, back + side);
  line(tip, back - side);
}

inline glm::vec3 NormalisedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.f);
}

template <typename Line>
void Circle(const glm::vec3& center, const glm::vec3& normal, float radius, int segmentCount, Line&& line) {
  if (segmentCount <= 0) return;
  const glm::vec3 up(0, 1, 0);
  const glm::vec3 reference = std::abs(glm::dot(normal, up)) >= 0.95f ? glm::vec3(1, 0, 0) : up;
  const glm::vec3 u = NormalisedOrZero(glm::cross(normal, reference));
  const glm::vec3 v = NormalisedOrZero(glm::cross(normal, u));
  glm::vec3 previous = center + v * radius;
  for (int i = 1; i <= segmentCount; ++i) {
    const float a = 6.28318530718f * static_cast<float>(i) / static_cast<float>(segmentCount);
    const glm::vec3 next = center + (u * std::sin(a) + v * std::cos(a)) * radius;
    line(previous, next);
    previous = next;
  }
}

// The strokes of one glyph cell, as bits.
enum Stroke : std::uint16_t {
  kTop = 1 << 0,
  kMiddle = 1 << 1,
  kBottom = 1 << 2,
  kUpperLeft = 1 << 3,
  kLowerLeft = 1 << 4,
  kUpperRight = 1 << 5,
  kLowerRight = 1 << 6,
  kLeft = kUpperLeft | kLowerLeft,
  kRight = kUpperRight | kLowerRight,
};

// Strokes of '-' and '0'..'9'; 0 for every other character (its cell stays empty).
inline std::uint16_t GlyphStrokes(char c) {
  static constexpr std::array<std::uint16_t, 10> kDigits = {
      kTop | kRight | kBottom | kLeft,                       // 0
      kRight,                                                // 1
      kTop | kUpperRight | kMiddle | kLowerLeft | kBottom,   // 2
      kTop | kRight | kBottom | kMiddle,                     // 3
      kUpperLeft | kMiddle | kRight,                         // 4
      kTop | kUpperLeft | kMiddle | kLowerRight | kBottom,   // 5
      kTop | kLeft | kBottom | kLowerRight | kMiddle,        // 6
      kTop | kRight,                                         // 7
      kTop | kRight | kBottom | kLeft | kMiddle,             // 8
      kMiddle | kUpperLeft | kTop | kRight | kBottom,        // 9
  };
  if (c == '-') return kMiddle;
  if (c >= '0' && c <= '9') return kDigits[static_cast<std::size_t>(c - '0')];
  return 0;
}

template <typename Line>
void Number(int number, const glm::vec3& center, float digitWidth, float digitHeight, Line&& line) {
  std::array<char, 16> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc()) return;
  const int n = static_cast<int>(end - text.data());
  const float y = center.y;
  for (int i = 0; i < n; ++i) {
    const std::uint16_t strokes = GlyphStrokes(text[static_cast<std::size_t>(i)]);
    const float x = center.x + 1.5f * digitWidth * (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f);
    const float left = x - digitWidth * 0.5f, right = x + digitWidth * 0.5f;
    const float top = center.z + digitHeight * 0.5f, middle = center.z, bottom = center.z - digitHeight * 0.5f;
    auto bar = [&](std::uint16_t bit, float z) {
      if (strokes & bit) line(glm::vec3(left, y, z), glm::vec3(right, y, z));
    };
    // A side with both halves is one full line.
    auto side = [&](std::uint16_t upper, std::uint16_t lower, float sx) {
      const bool hasUpper = strokes & upper, hasLower = strokes & lower;
      if (hasUpper && hasLower) line(glm::vec3(sx, y, top), glm::vec3(sx, y, bottom));
      else if (hasUpper) line(glm::vec3(sx, y, top), glm::vec3(sx, y, middle));
      else if (hasLower) line(glm::vec3(sx, y, middle), glm::vec3(sx, y, bottom));
    };
    bar(kTop, top);
    bar(kMiddle, middle);
    bar(kBottom, bottom);
    side(kUpperLeft, kLowerLeft, left);
    side(kUpperRight, kLowerRight, right);
  }
}

}  // namespace game::line_figures
