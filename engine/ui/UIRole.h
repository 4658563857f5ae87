#pragma once
// UIRole: what the interface's passes do with a component, by its type. The layout meets every
// component of every active interface object every frame, and a cast that fails walks the type's
// whole hierarchy, so each type is classified with casts once and looked up by its type after that.
// Main thread only, as the scene is.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {

enum UIRole : std::uint8_t {
  kRoleRect = 1,
  kRoleGroup = 2,
  kRoleRow = 4,  // a horizontal layout group
  kRoleGraphic = 8,
  kRoleParticles = 16,
  kRoleSelectable = 32,
  kRoleText = 64,
  kRoleLayoutElement = 128,
};

// The roles of the component's type (several for a type that is more than one).
std::uint8_t RoleOf(const Component& component);

// The first component on `object` not being destroyed that has the role, as GetComponent<T> would
// find it, for the T of that role.
template <typename T>
T* FirstWithRole(const SceneObject& object, UIRole role) {
  for (const auto& component : object.Components())
    if ((RoleOf(*component) & role) && !component->IsBeingDestroyed()) return static_cast<T*>(component.get());
  return nullptr;
}

}  // namespace engine::ui
