#include "engine/render/ViewFrustum.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {

ViewFrustum ViewFrustum::FromViewProjection(const glm::mat4& m) {
  // A point is inside where -w <= x, y, z <= w in clip space: each bound is one plane, read off
  // the matrix's rows (column-major storage: row r is m[0][r], m[1][r], m[2][r], m[3][r]).
  const auto row = [&m](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
  ViewFrustum f;
  f.planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
  for (glm::vec4& p : f.planes_) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0.f) p /= length;
  }
  return f;
}

bool ViewFrustum::SphereVisible(const glm::vec3& center, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
  return true;
}

const ViewFrustum* ViewFrustum::OfMainCamera(Scene& scene) {
  struct Cached {
    const Scene* scene = nullptr;
    std::int64_t camera = 0;  // the camera's instance id: never reused, unlike its address
    long long frame = -1;
    ViewFrustum frustum;
  };
  static Cached cached;
  Camera* camera = Camera::Main(scene);
  if (!camera) return nullptr;
  if (cached.scene != &scene || cached.camera != camera->InstanceId() || cached.frame != Time::FrameCount()) {
    cached.scene = &scene;
    cached.camera = camera->InstanceId();
    cached.frame = Time::FrameCount();
    cached.frustum = FromViewProjection(camera->ViewProjection());
  }
  return &cached.frustum;
}

}  // namespace engine
