// dr-make-icon OUT.png [SIZE]: draws the game's icon (a road running into the distance under a sky,
// crossed by a golden sword) so the package carries art made by the game's own code.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ImageDraw.h"
#include "engine/render/ImageRGBA.h"

namespace {

using glm::vec2;
using glm::vec4;

engine::ImageRGBA DrawIcon(int size) {
  engine::ImageRGBA image(size, size);
  const float s = static_cast<float>(size);
  // The sky, lighter towards the horizon, in bands; grass below it. The tile is square and opaque
  // (pictures are written opaque), so the desktop's own frame rounds it.
  constexpr int kBands = 16;
  for (int band = 0; band < kBands; ++band) {
    const float t = static_cast<float>(band) / (kBands - 1);
    const float y0 = s * 0.55f * band / kBands, y1 = s * 0.55f * (band + 1) / kBands;
    const vec2 rect[4] = {{0.f, y0}, {s, y0}, {s, y1}, {0.f, y1}};
    engine::FillPolygon(image, rect, vec4(0.16f + 0.5f * t, 0.45f + 0.35f * t, 0.95f, 1.f));
  }
  const vec2 grass[4] = {{0.f, s * 0.55f}, {s, s * 0.55f}, {s, s}, {0.f, s}};
  engine::FillPolygon(image, grass, vec4(0.35f, 0.78f, 0.35f, 1.f));
  const vec2 road[4] = {{s * 0.46f, s * 0.55f}, {s * 0.54f, s * 0.55f}, {s * 0.86f, s}, {s * 0.14f, s}};
  engine::FillPolygon(image, road, vec4(0.34f, 0.36f, 0.42f, 1.f));
  engine::DrawLine(image, {s * 0.5f, s * 0.6f}, {s * 0.5f, s * 0.98f}, s * 0.02f, vec4(1.f, 1.f, 1.f, 0.8f));
  // The sword: a silver blade with a gold guard and grip, raised across the road.
  const vec2 tip(s * 0.8f, s * 0.14f), guard(s * 0.36f, s * 0.62f), pommel(s * 0.24f, s * 0.76f);
  engine::DrawLine(image, guard, tip, s * 0.085f, vec4(0.93f, 0.95f, 1.f, 1.f));
  engine::DrawLine(image, guard + vec2(s * 0.01f, s * 0.01f), tip, s * 0.025f, vec4(0.7f, 0.75f, 0.85f, 1.f));
  engine::DrawLine(image, guard + vec2(-s * 0.1f, -s * 0.09f), guard + vec2(s * 0.1f, s * 0.09f), s * 0.05f,
                   vec4(1.f, 0.78f, 0.2f, 1.f));
  engine::DrawLine(image, guard, pommel, s * 0.045f, vec4(0.55f, 0.3f, 0.12f, 1.f));
  engine::FillCircle(image, pommel, s * 0.04f, vec4(1.f, 0.78f, 0.2f, 1.f));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: dr-make-icon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "dr-make-icon: SIZE must be from 16 to 1024, got '%s'\n", argv[2]);
    return 2;
  }
  std::string why;
  if (!engine::WritePng(DrawIcon(size), argv[1], &why)) {
    std::fprintf(stderr, "dr-make-icon: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
