/*
 * Builds view and projection matrices from the object's transform and the public settings, and
 * uses them to convert points between world space and window pixels. The screen size, overridden
 * or taken from the current renderer, sets the aspect and so feeds the projection and both
 * conversions. Enabled cameras enter themselves in one process-wide list of raw pointers, which
 * Main filters by scene.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/MathUtil.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const glm::vec3 eye = t.Position();
  return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, Aspect(), nearClipPlane, farClipPlane);
}

// The depth returned is the view depth, not the projected one, so for a point in front of the
// camera ScreenToWorldPoint takes the result straight back.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.f);
  const glm::vec4 clip = ProjectionMatrix() * view;
  // In perspective w is the view depth, which is zero in the camera's own plane; the tiny value
  // keeps the division finite.
  const float w = clip.w != 0.f ? clip.w : 1e-6f;
  const glm::vec2 ndc(clip.x / w, clip.y / w);
  return {(ndc.x * 0.5f + 0.5f) * ScreenWidth(), (0.5f - ndc.y * 0.5f) * ScreenHeight(), view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  // Back along the ray through the pixel to the plane at view depth screen.z.
  const float ndcX = screen.x / ScreenWidth() * 2.f - 1.f;
  // Window y runs down and device y up: on a screen 600 pixels high, y 150 gives 0.5.
  const float ndcY = 1.f - screen.y / ScreenHeight() * 2.f;
  // Orthographic: the same half-extents at every depth; perspective: they grow with depth.
  const float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f) * screen.z;
  const glm::vec3 view(ndcX * halfHeight * Aspect(), ndcY * halfHeight, screen.z);
  return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(view, 1.f));
}

void Camera::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}
int Camera::ScreenWidth() const { return screenWidth_ > 0 ? screenWidth_ : std::max(1, Renderer::Current().Width()); }
int Camera::ScreenHeight() const {
  return screenHeight_ > 0 ? screenHeight_ : std::max(1, Renderer::Current().Height());
}
float Camera::Aspect() const { return float(ScreenWidth()) / float(ScreenHeight()); }

namespace {
// Never freed: a camera that outlives static destruction (in a static scene) still finds it.
std::vector<Camera*>& EnabledCameras() {
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}
}  // namespace

// Instance ids decide rather than list order, because a camera that is disabled and enabled again
// moves to the end of the list.
Camera* Camera::Main(Scene& scene) {
  Camera* main = nullptr;
  for (Camera* camera : EnabledCameras())
    if (&camera->scene() == &scene && camera->IsActiveAndEnabled() &&
        (!main || camera->InstanceId() < main->InstanceId()))
      main = camera;
  return main;
}

void Camera::OnEnabled() {
  auto& cameras = EnabledCameras();
  // The search keeps a camera from being listed twice.
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

// Does nothing for a camera that is not listed, so the destructor can repeat it after OnDisabled.
void Camera::Unlist() {
  auto& cameras = EnabledCameras();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::OnDisabled() { Unlist(); }
Camera::~Camera() { Unlist(); }

}  // namespace engine
