#include "content/demo/DemoStage.h"

#include "engine/scene/SceneObject.h"

namespace content {

engine::Camera* AddDemoCameraAndSun(engine::Scene& scene, float farClip, float fogStart, float fogEnd) {
  engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.f;
  camera->farClipPlane = farClip;
  camera->fogStart = fogStart;
  camera->fogEnd = fogEnd;
  camera->fogColor = camera->skyBottom;
  engine::SceneObject* sun = scene.CreateObject("Sun");
  sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
  sun->AddComponent<engine::DirectionalLight>();
  return camera;
}

}  // namespace content
