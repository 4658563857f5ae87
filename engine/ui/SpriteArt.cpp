/*
 * Paints sprites procedurally into cells of an image. Shapes are distance functions in cell
 * pixels, negative inside and positive outside; the painters combine them and pass them to the
 * fill helpers with a colour. Taking the smaller of two distances joins two shapes, and y grows
 * downwards.
 */
#include "engine/ui/SpriteArt.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ui::art {

using glm::vec2;
using glm::vec4;

vec4 Rgb(int hex, float alpha) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.f, static_cast<float>((hex >> 8) & 0xff) / 255.f,
          static_cast<float>(hex & 0xff) / 255.f, alpha};
}

// Lays a colour over the pixel with alpha kept separate from the colour channels, so the blended
// sum is divided by the resulting alpha. White at coverage 0.5 over an empty pixel gives alpha 128
// and channels of 255, not a darkened 128. A resulting alpha of 0 would divide by zero and is
// given black instead.
void BlendPixel(const Cell& cell, int x, int y, const vec4& color, float coverage) {
  std::uint8_t* px = cell.image.At(cell.x + x, cell.y + y);
  const float srcA = color.a * coverage;
  const float dstA = static_cast<float>(px[3]) / 255.f;
  const float outA = srcA + dstA * (1.f - srcA);
  for (int c = 0; c < 3; ++c) {
    const float dst = static_cast<float>(px[c]) / 255.f;
    const float out = outA > 0.f ? (color[c] * srcA + dst * dstA * (1.f - srcA)) / outA : 0.f;
    px[c] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.f, 1.f) * 255.f));
  }
  px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(outA, 0.f, 1.f) * 255.f));
}

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// Measures to a box shrunk by r, then subtracts r to round the corners. The length term acts
// outside that inner box and the min term inside it. For half (10, 5) and r = 2, the centre has q
// = (-8, -3) and gives -3 - 2 = -5, the distance to the nearest side.
float RoundedBox(vec2 p, vec2 c, vec2 half, float r) {
  const vec2 q = glm::abs(p - c) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// `h` is the nearest point along the segment, clamped to its ends, which makes the caps round. The
// points a and b must differ, because their squared distance is the divisor.
float Capsule(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - r;
}

// pq0 to pq2 run from the nearest point of an edge to p. The component-wise min keeps the smallest
// squared distance in d.x and the smallest side test in d.y, so d.y is positive only when p is
// inside all three edges. `s` flips the tests to suit the winding, so corners may come in either
// order.
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  const vec2 e0 = b - a, e1 = c - b, e2 = a - c;
  const vec2 v0 = p - a, v1 = p - b, v2 = p - c;
  const vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.f, 1.f);
  const vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.f, 1.f);
  const vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.f, 1.f);
  const float s = e0.x * e2.y - e0.y * e2.x > 0.f ? 1.f : -1.f;
  const vec2 d = glm::min(glm::min(vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                   vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                          vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return d.y > 0.f ? -std::sqrt(d.x) : std::sqrt(d.x);
}

vec2 Rotate(vec2 p, vec2 c, float radians) {
  const float s = std::sin(radians), co = std::cos(radians);
  const vec2 d = p - c;
  return c + vec2(d.x * co - d.y * s, d.x * s + d.y * co);
}

void PaintRoundedRect(const Cell& cell, float radius) {
  const vec2 size = CellSize(cell);
  Fill(cell, [&](vec2 p) { return RoundedBox(p, size * 0.5f, size * 0.5f - vec2(1.f), radius); }, vec4(1.f));
}

// The radius comes from the width, less a pixel of margin.
void PaintCircle(const Cell& cell) {
  const vec2 size = CellSize(cell);
  Fill(cell, [&](vec2 p) { return Circle(p, size * 0.5f, size.x * 0.5f - 1.f); }, vec4(1.f));
}



void PaintHand(const Cell& cell, bool closed) {
  const float k = static_cast<float>(cell.width) / 96.f;  // drawn on a 96 px grid
  const auto at = [k](float x, float y) { return vec2(x * k, y * k); };
  const float fr = 6.5f * k;
  const auto shape = [&](vec2 p) {
    float d = RoundedBox(p, at(50, 64), at(20, 19), 11.f * k);
    if (closed) {
      for (float x : {36.f, 46.f, 56.f, 65.f}) d = std::min(d, Capsule(p, at(x, 50), at(x, 44), fr));
      d = std::min(d, Capsule(p, at(30, 64), at(48, 58), fr));
    } else {
      d = std::min(d, Capsule(p, at(36, 50), at(33, 14), fr));
      d = std::min(d, Capsule(p, at(46, 48), at(46, 9), fr));
      d = std::min(d, Capsule(p, at(56, 48), at(59, 14), fr));
      d = std::min(d, Capsule(p, at(66, 52), at(71, 26), fr * 0.9f));
      d = std::min(d, Capsule(p, at(32, 68), at(14, 50), fr));
    }
    return d;
  };
  FillOutlined(cell, shape, vec4(1.f), Rgb(0x2B2B33), 3.f * k);
  // Shade lines between the fingers (and across the knuckles of the fist) keep the shape readable.
  const vec4 shade = Rgb(0x2B2B33, 0.55f);
  const auto line = [&](vec2 a, vec2 b) { Fill(cell, [&](vec2 p) { return Capsule(p, a, b, 1.1f * k); }, shade); };
  if (closed) {
    line(at(34, 52), at(66, 52));
    for (float x : {41.f, 51.f, 60.5f}) line(at(x, 40), at(x, 50));
  } else {
    line(at(41, 22), at(41, 46));
    line(at(51, 20), at(51, 45));
    line(at(61.5f, 28), at(61, 47));
  }
}

void PaintTapRing(const Cell& cell) {
  const vec2 c = CellSize(cell) * 0.5f;
  const float thickness = c.x * 0.09f;
  // The absolute value turns the circle into a band reaching `thickness` to either side of its
  // line. With c.x = 50 the thickness is 4.5 and the line's radius 44, so the ring spans 39.5 to
  // 48.5.
  Fill(cell, [&](vec2 p) { return std::abs(Circle(p, c, c.x - thickness - 1.5f)) - thickness; }, vec4(1.f));
}

void PaintArrow(const Cell& cell, ArrowDirection direction) {
  const vec2 size = CellSize(cell);
  const vec2 c = size * 0.5f;
  float angle = 0.f;
  switch (direction) {
    case ArrowDirection::Right: angle = 0.f; break;
    case ArrowDirection::Down: angle = kPi / 2.f; break;
    case ArrowDirection::Left: angle = kPi; break;
    case ArrowDirection::Up: angle = -kPi / 2.f; break;
  }
  const float s = size.x;
  Fill(cell, [&](vec2 p) {
    // The arrow is described pointing right, and the sample point is turned back by the angle
    // instead. For Down, a point straight below the centre lands to its right, where the head is.
    const vec2 q = Rotate(p, c, -angle);
    const float shaft = RoundedBox(q, vec2(s * 0.36f, c.y), vec2(s * 0.26f, s * 0.11f), s * 0.04f);
    const float head = Triangle(q, vec2(s * 0.50f, s * 0.12f), vec2(s * 0.92f, c.y), vec2(s * 0.50f, s * 0.88f)) - s * 0.02f;
    return std::min(shaft, head);
  }, vec4(1.f));
}

void PaintSunRays(const Cell& cell, int rays) {
  const vec2 c = CellSize(cell) * 0.5f;
  const float radius = c.x - 1.f;
  // At least one ray, since a count of 0 would make the cosine 1 in every direction and leave no
  // wedges.
  const float n = static_cast<float>(std::max(rays, 1));
  FillWith(cell, [&](vec2 p) { return Circle(p, c, radius); }, vec4(1.f), [&](vec2 p) {
    const vec2 d = p - c;
    const float r = glm::length(d);
    const float wave = std::cos(std::atan2(d.y, d.x) * n);
    // Soft-edged wedges, a little narrower than the gaps, fading towards the rim.
    const float wedge = std::clamp((wave - 0.15f) * 3.f, 0.f, 1.f);
    // Runs from 1 at the centre to 0 at the rim. The square root slows the fade: three quarters of
    // the way out, 0.25 becomes 0.5.
    const float falloff = std::clamp(1.f - r / radius, 0.f, 1.f);
    return wedge * std::sqrt(falloff);
  });
}

// Writes the bytes directly, replacing what was there, and fills the cell to its borders with no
// margin.
void PaintSolid(const Cell& cell) {
  for (int y = 0; y < cell.height; ++y)
    for (int x = 0; x < cell.width; ++x) {
      std::uint8_t* px = cell.image.At(cell.x + x, cell.y + y);
      px[0] = px[1] = px[2] = px[3] = 255;
    }
}

}  // namespace engine::ui::art
