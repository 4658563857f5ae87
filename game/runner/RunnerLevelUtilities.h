#pragma once
// RunnerLevelUtilities: creating level parts from templates and clearing a parent's children.
#include "engine/scene/Template.h"

namespace game::RunnerLevelUtilities {

// Builds a copy of the template under `parent` and returns its T (null, with an error line, when the
// template has no factory).
template <typename T>
T* CreateFromTemplate(const engine::Template<T>& tmpl, engine::SceneObject* parent) {
  return engine::Spawn(tmpl, parent);
}
template <typename T>
T* CreateFromTemplate_Runtime(const engine::Template<T>& tmpl, engine::SceneObject* parent) {
  return engine::Spawn(tmpl, parent);
}

// Destroys the children at once, from the last child to the first (deferred to the end of the frame
// when called while the scene is running its updates).
inline void DestroyAllChildren(engine::SceneObject& parent) {
  const std::vector<engine::Transform*> children = parent.transform().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) parent.scene().DestroyNow(&(*it)->sceneObject());
}

}  // namespace game::RunnerLevelUtilities
