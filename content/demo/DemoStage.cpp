/*
 * Sets up the parts that demo scenes share and moves the chase camera. The set-up functions only
 * create objects in the scene they are given; those that return a component leave placing or
 * wiring it to the caller.
 */
#include "content/demo/DemoStage.h"

#include "content/scene/CoreObjects.h"
#include "content/scene/LevelBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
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
  AddSun(scene);
  return camera;
}

void AddDemoGround(engine::Scene& scene) { AddGround(scene); }


game::EnvironmentManager* AddDemoEnvironment(engine::Scene& scene, const EnvironmentDesc& desc, game::RoadManager& roads) {
  auto* environment = scene.CreateObject("Environment")->AddComponent<game::EnvironmentManager>();
  // The description goes in first, so both initialization and generation work from its values.
  ApplyEnvironment(*environment, desc);
  environment->Initialize();
  environment->GenerateEnvironmentAssets(roads);
  return environment;
}

void DemoChaseView::AfterUpdate() {
  // Without a target the camera stays where it is.
  engine::SceneObject* t = target.Get();
  if (!t) return;
  const engine::vec3 forward = t->transform().Forward();
  const engine::vec3 wanted = t->transform().Position() - forward * distance + engine::vec3(0.f, height, 0.f);
  // The first update jumps straight into place; later ones close a fifth of the remaining gap, so
  // 10 m becomes 8 m, then 6.4 m.
  transform().SetPosition(snapped_ ? engine::Lerp(transform().Position(), wanted, 0.2f) : wanted);
  snapped_ = true;
  transform().LookAt(t->transform().Position() + forward * lookAhead);
}

}  // namespace content
