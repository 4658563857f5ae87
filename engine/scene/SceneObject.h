/*
 * Joins a Transform, a list of owned components and an active state into one node, and answers
 * typed lookups over the tree that the transforms form. Parent and child links live in Transform
 * alone; the walks here follow those links and return to objects through sceneObject(). Activity
 * is cached per object: SetActive and OnParentChanged recompute it through RefreshActive, and the
 * subtree lookups read the cached flag to skip inactive branches. The templates at the end give
 * Component the same lookups by forwarding to its owner.
 */
#pragma once
// SceneObject: a named node of the scene with a Transform, components and children.
// Objects are created and destroyed through their Scene; they are never deleted by hand.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public RefTarget {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  // The object's own switch; ActiveInHierarchy also needs every ancestor to be on. An object left
  // on under a parent that is off reads true here and false there.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Overwrites the layer of all current descendants, even one set separately. A child attached
  // later keeps its own layer.
  void SetLayerRecursively(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  SceneObject* Parent() const;
  bool IsBeingDestroyed() const { return destroyPending_; }

  // The object owns the component and the caller gets a borrowed pointer. T's constructor runs
  // before Attach sets owner_, so it must not use lookups that go through the owner.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  // Returns the first match in list order. The dynamic_cast also accepts classes derived from T,
  // so T may be a base class.
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its ancestors.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    // An inactive object is passed over but does not end the walk, so an active parent above it
    // can still answer.
    for (const SceneObject* o = this; o; o = o->Parent())
      if (includeInactive || o->activeInHierarchy_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // This object first, then its descendants depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Nothing below an inactive object can be active in the hierarchy, so the whole branch is cut
    // here.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c = transform_.FirstChild(); c; c = c->NextSibling())
      if (T* t = c->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Appends to `out` without clearing it, so results from several trees can be gathered in one
  // list.
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c = transform_.FirstChild(); c; c = c->NextSibling())
      c->sceneObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  // The same components in the same order, handed to `visit` one by one, with no list made. The
  // visitor must not add, remove or reparent objects of this subtree (collect first for that).
  template <typename T, typename Visit>
  void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) visit(*t);
    // `visit` is passed on as an lvalue, not forwarded, because the same visitor is used again for
    // the next sibling.
    for (Transform* c = transform_.FirstChild(); c; c = c->NextSibling())
      c->sceneObject().ForEachComponentInChildren<T>(visit, includeInactive);
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

  // Includes components already marked destroyPending_, which the lookups above leave out.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  // Transform::SetParent calls this once the new links are in place, since the new parent may
  // differ in activity.
  void OnParentChanged();
  void RefreshActiveInHierarchy(std::vector<Component*>& changed);
  void RefreshActive();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  // Declared before components_, so it is destroyed after them and still exists while their
  // destructors run.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::size_t sceneIndex_ = 0;
  static constexpr std::size_t kNotPending = static_cast<std::size_t>(-1);
  std::size_t pendingIndex_ = kNotPending;  // slot in the scene's pending-destroy list
  bool queuedDestroyNow_ = false;           // waits for the running destruction (DestroyNow from a hook)
  int layer_ = 0;
  bool activeSelf_ = true;
  // Must equal activeSelf_ combined with the parent's value: RefreshActiveInHierarchy stops where
  // this does not change, so a stale value would leave the subtree below it stale too.
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
};

// Defined here because the body needs the complete SceneObject type. The component must already be
// attached, as owner_ is followed unchecked.
template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
