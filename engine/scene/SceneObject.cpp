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
  RefreshActive();
}

void SceneObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  transform_.ForEachChild([layer](Transform* c) { c->sceneObject().SetLayerRecursively(layer); });
}

void SceneObject::OnParentChanged() { RefreshActive(); }

// The components that may have changed are collected on the scene's scratch list, above whatever
// an outer call (a hook that toggles another object) still walks, and dropped from it afterwards,
// so toggling allocates nothing once the list has grown to the largest subtree.
void SceneObject::RefreshActive() {
  std::vector<Component*>& changed = scene_->scratch_;
  const std::size_t from = changed.size();
  RefreshActiveInHierarchy(changed);
  scene_->RefreshLive(changed, from);
  changed.resize(from);
}

// Recomputes activeInHierarchy for this subtree and collects the components that may have changed,
// so their hooks run after the walk (a hook that reparents or deactivates cannot break it).
void SceneObject::RefreshActiveInHierarchy(std::vector<Component*>& changed) {
  const SceneObject* parent = Parent();
  const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // nothing below can change either
  activeInHierarchy_ = now;
  for (auto& c : components_) changed.push_back(c.get());
  transform_.ForEachChild([&changed](Transform* c) { c->sceneObject().RefreshActiveInHierarchy(changed); });
}

}  // namespace engine
