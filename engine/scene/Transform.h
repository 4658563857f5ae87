#pragma once
// Transform: where a scene object is. Local position, rotation and scale relative to the parent;
// world values derived from the chain of parents and cached until something above changes.
//
// Rotations compose as parent * local; a point goes to the world as
// parentWorld * (localPosition + localRotation * (localScale * p)).
// Lossy scale is exact for uniform scales and an approximation under skew, as in most engines.
//
// Children are kept in a linked list (adding or removing one is O(1), whatever the number of
// siblings); Children() hands out a list of them in order, rebuilt only when asked for after a change.
// ForEachChild walks the children without that list and lets the visitor reparent or destroy the
// child it is given.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/MathUtil.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

// Told when a watched transform's world placement goes stale (it, an ancestor or its parent changed).
// One call per change after the watcher last read the world placement, not one per write.
class TransformWatcher {
 public:
  virtual void OnTransformMoved(std::uint32_t watchId) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return *owner_; }

  // Hierarchy. SetParent refuses a parent that is this transform or one of its descendants.
  Transform* Parent() const { return parent_; }
  // worldPositionStays: keep the world placement (local values recomputed) or keep the local values.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const;
  std::size_t ChildCount() const { return childCount_; }
  Transform* GetChild(std::size_t index) const {
    const auto& children = Children();
    return index < children.size() ? children[index] : nullptr;
  }
  Transform* FirstChild() const { return firstChild_; }
  Transform* LastChild() const { return lastChild_; }
  Transform* NextSibling() const { return nextSibling_; }
  template <typename Visit>
  void ForEachChild(Visit&& visit) const {
    for (Transform* c = firstChild_; c;) {
      Transform* next = c->nextSibling_;  // taken first: the visitor may move `c` away
      visit(c);
      c = next;
    }
  }
  Transform* Root();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* Find(std::string_view childName) const;  // direct children only

  // Local placement.
  const vec3& LocalPosition() const { return localPosition_; }
  const quat& LocalRotation() const { return localRotation_; }
  const vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const vec3& p);
  void SetLocalRotation(const quat& r);
  void SetLocalScale(const vec3& s);
  vec3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const vec3& degrees) { SetLocalRotation(Euler(degrees)); }
  void SetLocalPositionAndRotation(const vec3& p, const quat& r);

  // World placement.
  vec3 Position() const;
  quat Rotation() const;
  vec3 LossyScale() const;
  void SetPosition(const vec3& p);
  void SetRotation(const quat& r);
  void SetPositionAndRotation(const vec3& p, const quat& r);
  vec3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
  void SetEulerAngles(const vec3& degrees) { SetRotation(Euler(degrees)); }

  vec3 Forward() const { return Rotation() * vec3(0, 0, 1); }
  vec3 Right() const { return Rotation() * vec3(1, 0, 0); }
  vec3 Up() const { return Rotation() * vec3(0, 1, 0); }
  void SetForward(const vec3& forward) { SetRotation(LookRotation(forward)); }

  void Translate(const vec3& delta, Space space = Space::Self);
  void Rotate(const vec3& eulerDegrees, Space space = Space::Self);
  void LookAt(const vec3& worldTarget, const vec3& worldUp = vec3(0, 1, 0));

  // Matrices and conversions.
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  vec3 TransformPoint(const vec3& p) const;
  vec3 InverseTransformPoint(const vec3& p) const;
  vec3 TransformDirection(const vec3& d) const;  // rotation only, length kept
  vec3 InverseTransformDirection(const vec3& d) const;
  vec3 TransformVector(const vec3& v) const;  // rotation and scale
  vec3 InverseTransformVector(const vec3& v) const;

  // One watcher per transform (null stops watching); it must outlive the watch or end it.
  void SetWatcher(TransformWatcher* watcher, std::uint32_t watchId) {
    watcher_ = watcher;
    watchId_ = watchId;
  }
  TransformWatcher* Watcher() const { return watcher_; }
  std::uint32_t WatchId() const { return watchId_; }

 private:
  void MarkDirty();
  void UpdateWorld() const;
  void LinkChild(Transform* child, Transform* before);  // before == null: at the end
  void UnlinkChild(Transform* child);

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  Transform* firstChild_ = nullptr;
  Transform* lastChild_ = nullptr;
  Transform* prevSibling_ = nullptr;
  Transform* nextSibling_ = nullptr;
  std::size_t childCount_ = 0;
  mutable std::vector<Transform*> children_;  // Children()'s list, valid unless childrenStale_
  mutable bool childrenStale_ = false;
  vec3 localPosition_{0.f};
  quat localRotation_{1.f, 0.f, 0.f, 0.f};
  vec3 localScale_{1.f};
  mutable glm::mat4 world_{1.f};
  mutable quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable bool dirty_ = false;
  TransformWatcher* watcher_ = nullptr;
  std::uint32_t watchId_ = 0;
};

}  // namespace engine
