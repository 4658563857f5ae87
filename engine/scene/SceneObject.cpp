#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const {
  Transform* p = transform_.Parent();
  return p ? &p->sceneObject() : nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  scene_->Register(raw);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  std::vector<Component*> changed;
  RefreshActiveInHierarchy(changed);
  scene_->RefreshLive(changed);
}

void SceneObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* c : transform_.Children()) c->sceneObject().SetLayerRecursively(layer);
}

void SceneObject::OnParentChanged() {
  std::vector<Component*> changed;
  RefreshActiveInHierarchy(changed);
  scene_->RefreshLive(changed);
}

// Recomputes activeInHierarchy for this subtree and collects the components that may have changed,
// so their hooks run after the walk (a hook that reparents or deactivates cannot break it).
void SceneObject::RefreshActiveInHierarchy(std::vector<Component*>& changed) {
  const SceneObject* parent = Parent();
  const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // nothing below can change either
  activeInHierarchy_ = now;
  for (auto& c : components_) changed.push_back(c.get());
  for (Transform* child : transform_.Children()) child->sceneObject().RefreshActiveInHierarchy(changed);
}

}  // namespace engine
