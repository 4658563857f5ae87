#pragma once
// Camera: a perspective or orthographic view from its object's transform (looking along +z, +y up,
// left-handed). An orthographic camera sees a box orthographicSize world units high above and below
// its axis (the width follows the screen's aspect); distance does not shrink what it sees.
//
// Screen points are window pixels with the origin at the top-left and y down; z of a screen point is
// the distance in front of the camera along its forward axis. The screen size is the current
// renderer's drawable size unless SetScreenSize overrides it (tests, off-window maths).
// The frame behind the scene is cleared to the sky gradient (skyTop at the top of the screen,
// skyBottom at the bottom). Fog is linear in view depth from fogStart to fogEnd, towards fogColor.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

// The sky of a frame without a camera; cameras start with it too.
inline constexpr glm::vec4 kDefaultSkyTop{0.33f, 0.62f, 0.93f, 1.f};
inline constexpr glm::vec4 kDefaultSkyBottom{0.80f, 0.90f, 0.98f, 1.f};

class Camera final : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool fog = true;
  float fogStart = 40.f;
  float fogEnd = 120.f;
  glm::vec4 fogColor{0.72f, 0.84f, 0.95f, 1.f};
  glm::vec4 skyTop = kDefaultSkyTop;
  glm::vec4 skyBottom = kDefaultSkyBottom;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;  // for the current screen aspect
  glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // (x, y) window pixels, z distance along the forward axis.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

  void SetScreenSize(int width, int height);  // 0 x 0: follow the renderer
  int ScreenWidth() const;
  int ScreenHeight() const;
  float Aspect() const;

  // The camera the scene is drawn from: the first active, enabled one (the oldest, when several
  // are). Cheap: enabled cameras keep a list of themselves.
  static Camera* Main(Scene& scene);

  void OnEnabled() override;
  void OnDisabled() override;  // a destroyed live camera is disabled first
  ~Camera() override;          // one dropped with its scene, hooks or not

 private:
  void Unlist();
  int screenWidth_ = 0, screenHeight_ = 0;
};

// Sun and ambient of the lit shader. Without a light component in the scene the lit shader uses
// a default sun from above and behind the camera.
class DirectionalLight final : public Component {
 public:
  glm::vec4 color{1.f, 0.97f, 0.92f, 1.f};
  float intensity = 1.f;
  glm::vec4 ambient{0.45f, 0.48f, 0.55f, 1.f};
  // The light shines along its transform's forward axis.
};

}  // namespace engine
