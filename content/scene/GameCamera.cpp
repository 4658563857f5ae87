#include "content/scene/GameCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/TagsAndLayers.h"

namespace content {

game::CameraController* BuildGameCamera(engine::Scene& scene, const std::filesystem::path& shakesFile) {
  engine::Scene::BuildScope build(scene);
  engine::SceneObject* object = scene.CreateObject("Main Camera");
  object->SetTag(std::string(game::TagsAndLayers::MainCameraTag));
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.f;
  camera->nearClipPlane = 0.3f;
  // The runner stage sees 250 m with the fog thickening from 40 m; the pre-ending stage pushes the
  // far clip (and a fog wall) out to its own distance to show the whole grid of blocks.
  camera->farClipPlane = 250.f;
  camera->fogStart = 40.f;
  camera->fogEnd = 160.f;
  camera->fogColor = camera->skyBottom;
  auto* controller = object->AddComponent<game::CameraController>();
  controller->cameraShakeConfigs = LoadCameraShakeConfigs(shakesFile);
  return controller;
}

}  // namespace content
