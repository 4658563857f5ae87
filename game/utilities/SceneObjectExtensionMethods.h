#pragma once
// TryGetComponentInParent<T>: a T on the object or one of its ancestors (active ones, as the engine's
// GetComponentInParent looks); stores it (or null) in `component` and says whether one was found.
#include "engine/scene/SceneObject.h"

namespace game {

class SceneObjectExtensionMethods {
 public:
  template <typename T>
  static bool TryGetComponentInParent(const engine::SceneObject& object, T*& component) {
    component = object.GetComponentInParent<T>();
    return component != nullptr;
  }
  template <typename T>
  static bool TryGetComponentInParent(const engine::Transform& transform, T*& component) {
    return TryGetComponentInParent(transform.sceneObject(), component);
  }
};

}  // namespace game
