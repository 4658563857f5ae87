#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

glm::vec4 Image::MaterialUvRect() const {
  const Sprite* s = SpriteAtlas::Default().Get(sprite);
  if (!s) return Graphic::MaterialUvRect();  // a plain rectangle samples one texel: spread over itself
  return {s->uvTopLeft.x, s->uvTopLeft.y, s->uvBottomRight.x, s->uvBottomRight.y};
}
namespace {

constexpr float kPi = 3.14159265358979f;

// Texture coordinate of a point given as a fraction of the sprite (0,0 bottom-left .. 1,1 top-right).
glm::vec2 UvAt(const Sprite& s, glm::vec2 t) {
  return {s.uvTopLeft.x + (s.uvBottomRight.x - s.uvTopLeft.x) * t.x,
          s.uvBottomRight.y + (s.uvTopLeft.y - s.uvBottomRight.y) * t.y};
}

void AddPart(UIMesh& mesh, const RectArea& rect, const Sprite& s, glm::vec2 t0, glm::vec2 t1, const glm::vec4& color,
             TextureId texture) {
  if (rect.max.x - rect.min.x <= 0.f || rect.max.y - rect.min.y <= 0.f) return;
  const glm::vec2 uvTopLeft = UvAt(s, {t0.x, t1.y});
  const glm::vec2 uvBottomRight = UvAt(s, {t1.x, t0.y});
  mesh.AddRect(rect.min, rect.max, uvTopLeft, uvBottomRight, color, texture);
}

// Where a ray from the centre of the square [-1, 1]^2 at `angle` leaves it.
glm::vec2 SquareEdge(float angle) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -kPi / 2.f;
    case FillOrigin::Right: return 0.f;
    case FillOrigin::Top: return kPi / 2.f;
    case FillOrigin::Left: return kPi;
  }
  return 0.f;
}

}  // namespace

// A ratio of two game values can be 0 / 0: NaN fills nothing rather than drawing garbage.
void Image::SetFillAmount(float amount) { fillAmount = std::isnan(amount) ? 0.f : Clamp01(amount); }

Image::Inputs Image::CurrentInputs() const {
  Inputs now;
  now.sprite = sprite;
  const SpriteAtlas& atlas = SpriteAtlas::Default();
  const Sprite* found = atlas.Get(sprite);
  const Sprite& s = found ? *found : atlas.Plain();
  now.uvs = {s.uvTopLeft.x, s.uvTopLeft.y, s.uvBottomRight.x, s.uvBottomRight.y};
  now.border = s.border;
  now.size = {s.width, s.height};
  now.type = type;
  now.fillMethod = fillMethod;
  now.fillOrigin = fillOrigin;
  now.fillClockwise = fillClockwise;
  now.preserveAspect = preserveAspect;
  now.fillAmount = fillAmount;
  now.pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
  now.color = color;
  now.material = material.get();
  now.epoch = Renderer::Epoch();
  return now;
}

// Bitwise-equal floats compare equal here; a NaN fill amount (set directly) never does, so it
// rebuilds every frame, which is only slower.
bool Image::MeshOutOfDate() const { return !everBuilt_ || !(CurrentInputs() == built_); }

void Image::PopulateMesh(UIMesh& mesh, const RectArea& rect) {
  built_ = CurrentInputs();
  everBuilt_ = true;
  SpriteAtlas& atlas = SpriteAtlas::Default();
  const Sprite* s = atlas.Get(sprite);
  const Sprite& uvs = s ? *s : atlas.Plain();
  const TextureId texture = atlas.Texture();
  switch (type) {
    case ImageType::Simple: AddSimple(mesh, rect, s, uvs, texture); break;
    case ImageType::Sliced:
      if (s && (s->border.x > 0.f || s->border.y > 0.f || s->border.z > 0.f || s->border.w > 0.f))
        AddSliced(mesh, rect, *s, texture);
      else
        AddSimple(mesh, rect, s, uvs, texture);
      break;
    case ImageType::Filled: AddFilled(mesh, rect, uvs, texture); break;
  }
}

void Image::AddSimple(UIMesh& mesh, const RectArea& rect, const Sprite* s, const Sprite& uvs, TextureId texture) const {
  RectArea r = rect;
  if (preserveAspect && s && s->height > 0) {
    const float aspect = static_cast<float>(s->width) / static_cast<float>(s->height);
    const glm::vec2 size = r.Size();
    glm::vec2 fitted = size;
    if (size.x / std::max(size.y, 1e-6f) > aspect)
      fitted.x = size.y * aspect;
    else
      fitted.y = size.x / aspect;
    const glm::vec2 c = r.Center();
    r = {c - fitted * 0.5f, c + fitted * 0.5f};
  }
  AddPart(mesh, r, uvs, {0.f, 0.f}, {1.f, 1.f}, color, texture);
}

void Image::AddSliced(UIMesh& mesh, const RectArea& rect, const Sprite& s, TextureId texture) const {
  const glm::vec2 size = rect.Size();
  const float k = pixelsPerUnitMultiplier > 0.f ? pixelsPerUnitMultiplier : 1.f;
  // Borders in canvas units (left, bottom, right, top), shrunk together when they do not fit.
  glm::vec4 b = s.border * k;
  if (b.x + b.z > size.x && b.x + b.z > 0.f) {
    const float f = size.x / (b.x + b.z);
    b.x *= f, b.z *= f;
  }
  if (b.y + b.w > size.y && b.y + b.w > 0.f) {
    const float f = size.y / (b.y + b.w);
    b.y *= f, b.w *= f;
  }
  const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max.x - b.z, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + b.y, rect.max.y - b.w, rect.max.y};
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  const float us[4] = {0.f, s.border.x / w, 1.f - s.border.z / w, 1.f};
  const float vs[4] = {0.f, s.border.y / h, 1.f - s.border.w / h, 1.f};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      AddPart(mesh, RectArea{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, s, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color,
              texture);
}

void Image::AddFilled(UIMesh& mesh, const RectArea& rect, const Sprite& uvs, TextureId texture) const {
  const float f = std::isnan(fillAmount) ? 0.f : Clamp01(fillAmount);
  if (f <= 0.f) return;
  const glm::vec2 size = rect.Size();
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const bool fromMax = fillOrigin == (axis == 0 ? FillOrigin::Right : FillOrigin::Top);
    RectArea part = rect;
    glm::vec2 t0(0.f), t1(1.f);
    if (fromMax) {
      part.min[axis] = rect.max[axis] - size[axis] * f;
      t0[axis] = 1.f - f;
    } else {
      part.max[axis] = rect.min[axis] + size[axis] * f;
      t1[axis] = f;
    }
    AddPart(mesh, part, uvs, t0, t1, color, texture);
    return;
  }
  // Radial: a fan from the centre through the rect's edge, with a point at every corner passed.
  const float a0 = StartAngle(fillOrigin);
  const float dir = fillClockwise ? -1.f : 1.f;  // y up: clockwise turns the angle down
  const float sweep = f * 2.f * kPi;
  const glm::vec2 centre = rect.Center();
  const glm::vec2 half = size * 0.5f;
  const auto vertexAt = [&](glm::vec2 q) {  // q in [-1, 1]^2
    return UIVertex{centre + q * half, UvAt(uvs, (q + 1.f) * 0.5f), color, glm::vec4(0.f)};
  };
  const UIVertex middle = vertexAt({0.f, 0.f});
  // Sweep distance to the first corner ahead (corners sit at 45 degrees + k * 90 in the square).
  float corner = std::fmod(dir * (kPi / 4.f - a0), kPi / 2.f);
  if (corner <= 0.f) corner += kPi / 2.f;
  UIVertex previous = vertexAt(SquareEdge(a0));
  for (float theta = corner;; theta += kPi / 2.f) {
    const bool last = theta >= sweep;
    const UIVertex next = vertexAt(SquareEdge(a0 + dir * (last ? sweep : theta)));
    // Every triangle turns clockwise as seen, like the quads.
    if (fillClockwise)
      mesh.AddTriangle(middle, previous, next, texture);
    else
      mesh.AddTriangle(middle, next, previous, texture);
    if (last) break;
    previous = next;
  }
}

}  // namespace engine::ui
