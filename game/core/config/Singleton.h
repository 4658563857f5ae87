#pragma once
// Singleton<T>: base of the scene-wide managers (game manager, level manager, audio, haptic and
// feelings managers, save manager).
//
// - T::Instance(): the registered instance; when there is none, the current scene is searched for an
//   active T, and if none exists a new scene object named after the type is created with a T on it.
//   The found or created component is registered and returned. Null only when there is no scene.
// - OnCreate (derived classes call the base first): a second T destroys its own whole scene object
//   (deferred) and reports IsDuplicateInstance(), so the derived class can skip its own set-up.
// - The registration is a Ref: once the instance is destroyed it reads as unregistered.
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

// "game::AudioManager" -> "AudioManager".
std::string UnqualifiedTypeName(const std::type_info& type);

template <typename T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* registered = s_instance.Get()) return registered;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
      engine::LogError(engine::Str("Singleton<", TypeName(), ">::Instance: there is no scene"));
      return nullptr;
    }
    T* found = scene->FindFirstOfType<T>();
    if (!found) found = scene->CreateObject(TypeName())->template AddComponent<T>();
    s_instance = found;
    return found;
  }
  // The registered instance or null, without searching or creating.
  static T* ExistingInstance() { return s_instance.Get(); }

  bool IsDuplicateInstance() const { return _isDuplicateInstance; }

  void OnCreate() override {
    T* registered = s_instance.Get();
    if (registered && registered != static_cast<T*>(this)) {
      _isDuplicateInstance = true;
      engine::LogWarning(engine::Str("a second ", TypeName(), " was created; its object '", sceneObject().Name(),
                                     "' is destroyed"));
      scene().Destroy(&sceneObject());
      return;
    }
    s_instance = static_cast<T*>(this);
  }

 protected:
  // The class name without namespaces (what a created object is called).
  static std::string TypeName() { return UnqualifiedTypeName(typeid(T)); }

 private:
  static inline engine::Ref<T> s_instance{};
  bool _isDuplicateInstance = false;
};

}  // namespace game
