#pragma once
// Template<T>: a named factory that builds a fresh object tree and returns its T.
// Spawn runs the factory inside a Scene::BuildScope, so every component of the new tree gets
// OnCreate only after the factory has set all of its fields.
//
// A template may also carry one typed, read-only data record (an icon, a size, anything a reader
// needs without spawning): `tmpl.data = TemplateData::Of(record)`, read back with
// `tmpl.Data<Record>()`, a const pointer that is null when there is no record or it is of another
// type. Copies of a template share the record.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

// One immutable record of any type, shared by every copy of the template that carries it.
class TemplateData {
 public:
  TemplateData() = default;
  template <typename D>
  static TemplateData Of(D record) {
    TemplateData data;
    data.type_ = &typeid(D);
    data.record_ = std::make_shared<const D>(std::move(record));
    return data;
  }
  template <typename D>
  const D* Get() const {
    if (!record_ || *type_ != typeid(D)) return nullptr;
    return static_cast<const D*>(record_.get());
  }
  bool HasValue() const { return record_ != nullptr; }

 private:
  const std::type_info* type_ = nullptr;
  std::shared_ptr<const void> record_;
};

template <typename T>
struct Template {
  std::string name;
  // Builds the tree under `parent` (null: at the root of `scene`) and returns the T on its root.
  std::function<T*(Scene& scene, SceneObject* parent)> build;
  // Read without spawning; see the header's note.
  TemplateData data{};

  explicit operator bool() const { return static_cast<bool>(build); }
  template <typename D>
  const D* Data() const {
    return data.Get<D>();
  }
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
