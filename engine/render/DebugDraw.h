#pragma once
// DebugDraw: timed lines and wire shapes for development views, and gizmos: solid translucent
// boxes and spheres. Each figure stays for `duration` seconds of unscaled time (0: the next drawn
// frame only), then goes. Headless runs keep nothing beyond what has not yet expired, so calling
// these every frame costs no memory over time. Gizmos are drawn only while enabled (off by default;
// solids asked for while off are dropped), after everything else of the 3D pass (the debug lines
// too), blended and depth tested without writing depth.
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

struct DebugSolid {
  enum class Kind { Box, Sphere };
  Kind kind;
  glm::vec3 center, size;  // a sphere's size is its diameter on each axis
  glm::vec4 color;
  double expires;
  bool drawnOnce;
};

class DebugDraw {
 public:
  static void Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color, float duration = 0.f);
  static void Ray(const glm::vec3& origin, const glm::vec3& direction, const glm::vec4& color, float duration = 0.f);
  static void WireBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color, float duration = 0.f);
  static void WireSphere(const glm::vec3& center, float radius, const glm::vec4& color, float duration = 0.f);
  static void Circle(const glm::vec3& center, const glm::vec3& normal, float radius, const glm::vec4& color,
                     float duration = 0.f, int segments = 32);

  static void SolidBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color, float duration = 0.f);
  static void SolidSphere(const glm::vec3& center, float radius, const glm::vec4& color, float duration = 0.f);
  static void SetGizmosEnabled(bool enabled);
  static bool GizmosEnabled();

  // The lines to draw this frame; drops expired ones (the renderer calls it once per frame).
  static const std::vector<DebugLine>& Collect();
  // The solids to draw this frame (none while gizmos are off); drops expired ones.
  static const std::vector<DebugSolid>& CollectSolids();
  static std::size_t Count();  // lines and solids
  static void Clear();
};

}  // namespace engine
