/*
 * Builds scene objects with the components a canvas or a plain rect needs, and returns the UIRect
 * for the caller to adjust or use as a parent.
 */
#include "engine/ui/UIFactory.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

UIRect* CreateCanvas(Scene& scene, std::string name, CanvasMode mode, int sortOrder) {
  UISystem::Install(scene);
  SceneObject* object = scene.CreateObject(std::move(name));
  auto* rect = object->AddComponent<UIRect>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->mode = mode;
  canvas->sortOrder = sortOrder;
  return rect;
}

UIRect* CreateRect(UIRect& parent, std::string name, const glm::vec2& size) {
  SceneObject* object = parent.scene().CreateObject(std::move(name), &parent.sceneObject());
  auto* rect = object->AddComponent<UIRect>();
  // Only the size is set; the rect's other fields keep their defaults.
  rect->sizeDelta = size;
  return rect;
}

}  // namespace engine::ui
