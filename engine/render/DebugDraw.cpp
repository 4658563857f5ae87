/*
 * Keeps two process-wide lists, lines and solids, that the drawing calls append to and the
 * renderer reads once per frame. Every wire shape is broken into Line calls, so lines have a
 * single way in. A figure leaves when its time is up and it has been handed out at least once;
 * Collect and CollectSolids prune first and mark afterwards. The lists have no lock.
 */
#include "engine/render/DebugDraw.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<DebugLine>& Lines() {
  static std::vector<DebugLine> lines;
  return lines;
}

std::vector<DebugSolid>& Solids() {
  static std::vector<DebugSolid> solids;
  return solids;
}

bool g_gizmos = false;

template <typename Figure>
void Prune(std::vector<Figure>& figures) {
  const double now = Time::UnscaledTime();
  // Both conditions are needed: a zero-duration figure has expired the moment it is added, yet has
  // to stay until a collect call has returned it.
  std::erase_if(figures, [now](const Figure& f) { return f.drawnOnce && f.expires <= now; });
}

// Without a renderer nothing collects; past a few thousand figures the expired ones are dropped here.
template <typename Figure>
void Add(std::vector<Figure>& figures, Figure figure) {
  // Runs at sizes 4096, 5120, 6144 and so on, so the full scan is not paid on every add. Marking
  // all figures as drawn lets Prune drop expired ones that no frame has shown.
  if (figures.size() >= 4096 && figures.size() % 1024 == 0) {
    for (Figure& f : figures) f.drawnOnce = true;
    Prune(figures);
  }
  figures.push_back(figure);
}

// A negative duration counts as zero.
double ExpiryAfter(float duration) { return Time::UnscaledTime() + std::max(0.f, duration); }
}  // namespace

void DebugDraw::Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color, float duration) {
  Add(Lines(), DebugLine{from, to, color, ExpiryAfter(duration), false});
}

void DebugDraw::Ray(const glm::vec3& origin, const glm::vec3& direction, const glm::vec4& color, float duration) {
  Line(origin, origin + direction, color, duration);
}

void DebugDraw::WireBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color, float duration) {
  const glm::vec3 h = size * 0.5f;
  auto corner = [&](int i) {
    // Bits 0, 1 and 2 of the index pick the positive side in x, y and z: corner 5 is +x, -y, +z.
    return center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  };
  // Going only from a clear bit to a set one gives each of the 12 edges once; corner 0 starts
  // three of them, corner 7 none.
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) Line(corner(i), corner(i | bit), color, duration);
}

void DebugDraw::WireSphere(const glm::vec3& center, float radius, const glm::vec4& color, float duration) {
  Circle(center, {1, 0, 0}, radius, color, duration);
  Circle(center, {0, 1, 0}, radius, color, duration);
  Circle(center, {0, 0, 1}, radius, color, duration);
}

void DebugDraw::Circle(const glm::vec3& center, const glm::vec3& normal, float radius, const glm::vec4& color,
                       float duration, int segments) {
  if (segments <= 0 || glm::length(normal) <= 1e-6f) return;
  const glm::vec3 n = glm::normalize(normal);
  // Crossing with a nearly parallel axis gives a vector too short to normalise well, so a normal
  // close to the y axis uses x instead.
  const glm::vec3 reference = std::abs(n.y) >= 0.95f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 u = glm::normalize(glm::cross(n, reference)), v = glm::normalize(glm::cross(n, u));
  glm::vec3 previous = center + v * radius;
  for (int i = 1; i <= segments; ++i) {
    // Four segments visit u, -v, -u and then v again, which closes the circle at its starting
    // point.
    const float a = 6.2831853f * i / segments;
    const glm::vec3 next = center + (u * std::sin(a) + v * std::cos(a)) * radius;
    Line(previous, next, color, duration);
    previous = next;
  }
}

void DebugDraw::SolidBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color, float duration) {
  if (g_gizmos) Add(Solids(), DebugSolid{DebugSolid::Kind::Box, center, size, color, ExpiryAfter(duration), false});
}

void DebugDraw::SolidSphere(const glm::vec3& center, float radius, const glm::vec4& color, float duration) {
  if (g_gizmos)
    Add(Solids(), DebugSolid{DebugSolid::Kind::Sphere, center, glm::vec3(radius * 2.f), color, ExpiryAfter(duration), false});
}

void DebugDraw::SetGizmosEnabled(bool enabled) {
  g_gizmos = enabled;
  // Solids already waiting go too, so CollectSolids has nothing to return while gizmos are off.
  if (!enabled) Solids().clear();
}
bool DebugDraw::GizmosEnabled() { return g_gizmos; }

const std::vector<DebugLine>& DebugDraw::Collect() {
  // Pruning before marking gives new figures their one frame: they pass with drawnOnce false and
  // can go at the next call.
  Prune(Lines());
  for (DebugLine& l : Lines()) l.drawnOnce = true;
  return Lines();
}

const std::vector<DebugSolid>& DebugDraw::CollectSolids() {
  Prune(Solids());
  for (DebugSolid& s : Solids()) s.drawnOnce = true;
  return Solids();
}

std::size_t DebugDraw::Count() { return Lines().size() + Solids().size(); }
void DebugDraw::Clear() {
  Lines().clear();
  Solids().clear();
}

}  // namespace engine
