#pragma once
// DebugDraw: timed lines and wire shapes for development views. Each figure stays for `duration`
// seconds of unscaled time (0: the next drawn frame only), then goes. Headless runs keep nothing
// beyond what has not yet expired, so calling these every frame costs no memory over time.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct DebugLine {
  glm::vec3 from, to;
  glm::vec4 color;
  double expires;   // unscaled time
  bool drawnOnce;   // a zero-duration line goes after its first frame
};

class DebugDraw {
 public:
  static void Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color, float duration = 0.f);
  static void Ray(const glm::vec3& origin, const glm::vec3& direction, const glm::vec4& color, float duration = 0.f);
  static void WireBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color, float duration = 0.f);
  static void WireSphere(const glm::vec3& center, float radius, const glm::vec4& color, float duration = 0.f);
  static void Circle(const glm::vec3& center, const glm::vec3& normal, float radius, const glm::vec4& color,
                     float duration = 0.f, int segments = 32);

  // The lines to draw this frame; drops expired ones (the renderer calls it once per frame).
  static const std::vector<DebugLine>& Collect();
  static std::size_t Count();
  static void Clear();
};

}  // namespace engine
