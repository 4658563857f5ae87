/*
 * Reaches the transform and scene through owner_, which must be set first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // OnEnabled or OnDisabled may run inside this call.
  owner_->scene().RefreshLive(this);
}

}  // namespace engine
