#pragma once
// Template<T>: a named factory that builds a fresh object tree and returns its T.
// Spawn runs the factory inside a Scene::BuildScope, so every component of the new tree gets
// OnCreate only after the factory has set all of its fields.
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

template <typename T>
struct Template {
  std::string name;
  // Builds the tree under `parent` (null: at the root of `scene`) and returns the T on its root.
  std::function<T*(Scene& scene, SceneObject* parent)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

// A template whose root is a plain object (decoration, effects, markers).
using ObjectTemplate = Template<SceneObject>;

template <typename T>
T* Spawn(const Template<T>& tmpl, SceneObject* parent = nullptr) {
  Scene* scene = parent ? &parent->scene() : Scene::Current();
  if (!tmpl || !scene) {
    LogError(Str("cannot spawn template '", tmpl.name, "': ", !tmpl ? "it has no factory" : "there is no scene"));
    return nullptr;
  }
  T* result = nullptr;
  {
    Scene::BuildScope scope(*scene);
    result = tmpl.build(*scene, parent);
  }
  if (!result) LogError(Str("template '", tmpl.name, "' built nothing"));
  return result;
}

namespace detail {
inline Transform& TransformOf(SceneObject& o) { return o.transform(); }
inline Transform& TransformOf(Component& c) { return c.transform(); }
}  // namespace detail

// Spawns and places the new root at a world position and rotation.
template <typename T>
T* Spawn(const Template<T>& tmpl, SceneObject* parent, const vec3& position, const quat& rotation) {
  Scene* scene = parent ? &parent->scene() : Scene::Current();
  if (!tmpl || !scene) return Spawn(tmpl, parent);
  T* result = nullptr;
  {
    Scene::BuildScope scope(*scene);
    result = tmpl.build(*scene, parent);
    if (result) detail::TransformOf(*result).SetPositionAndRotation(position, rotation);
  }
  if (!result) LogError(Str("template '", tmpl.name, "' built nothing"));
  return result;
}

}  // namespace engine
