#pragma once
// ViewFrustum: the six planes of what a camera sees, from its view-projection matrix, for telling
// whether a bounding sphere can show on screen at all (work on what cannot be seen may be skipped).
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Scene;

class ViewFrustum {
 public:
  // For a projection with clip depth in [-w, w] (as Camera's are).
  static ViewFrustum FromViewProjection(const glm::mat4& viewProjection);
  // True unless the sphere lies wholly outside one of the planes (a sphere near a corner may be
  // called visible: the test errs towards drawing).
  bool SphereVisible(const glm::vec3& center, float radius) const;

  // The frustum of the scene's main camera this frame (computed once a frame, again when the main
  // camera changes), or null when the scene has no camera: then nothing can be said to be unseen.
  static const ViewFrustum* OfMainCamera(Scene& scene);

 private:
  std::array<glm::vec4, 6> planes_{};  // (normal, distance), normals unit length, pointing inside
};

}  // namespace engine
