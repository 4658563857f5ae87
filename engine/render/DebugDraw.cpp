#include "engine/render/DebugDraw.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<DebugLine>& Lines() {
  static std::vector<DebugLine> lines;
  return lines;
}

void Prune() {
  const double now = Time::UnscaledTime();
  std::erase_if(Lines(), [now](const DebugLine& l) { return l.drawnOnce && l.expires <= now; });
}
}  // namespace

void DebugDraw::Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color, float duration) {
  // Without a renderer nothing collects; expired lines are dropped here instead.
  if (Lines().size() >= 4096 && Lines().size() % 1024 == 0) {
    for (DebugLine& l : Lines()) l.drawnOnce = true;
    Prune();
  }
  Lines().push_back({from, to, color, Time::UnscaledTime() + std::max(0.f, duration), false});
}

void DebugDraw::Ray(const glm::vec3& origin, const glm::vec3& direction, const glm::vec4& color, float duration) {
  Line(origin, origin + direction, color, duration);
}

void DebugDraw::WireBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color, float duration) {
  const glm::vec3 h = size * 0.5f;
  auto corner = [&](int i) {
    return center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  };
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
  const glm::vec3 reference = std::abs(n.y) >= 0.95f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 u = glm::normalize(glm::cross(n, reference)), v = glm::normalize(glm::cross(n, u));
  glm::vec3 previous = center + v * radius;
  for (int i = 1; i <= segments; ++i) {
    const float a = 6.2831853f * i / segments;
    const glm::vec3 next = center + (u * std::sin(a) + v * std::cos(a)) * radius;
    Line(previous, next, color, duration);
    previous = next;
  }
}

const std::vector<DebugLine>& DebugDraw::Collect() {
  Prune();
  for (DebugLine& l : Lines()) l.drawnOnce = true;
  return Lines();
}

std::size_t DebugDraw::Count() { return Lines().size(); }
void DebugDraw::Clear() { Lines().clear(); }

}  // namespace engine
