#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Reciprocal of a scale. An axis scaled to nothing is undone as if it were 1: every value maps to
// the same world point there, and this keeps local values finite (and unchanged in size) under a
// parent that is collapsed for a moment, such as one growing in from zero.
vec3 InverseScale(const vec3& s) {
  return {s.x != 0.f ? 1.f / s.x : 1.f, s.y != 0.f ? 1.f / s.y : 1.f, s.z != 0.f ? 1.f / s.z : 1.f};
}
}  // namespace

void Transform::MarkDirty() {
  if (dirty_) return;  // a dirty transform has dirty descendants already
  dirty_ = true;
  if (watcher_) watcher_->OnTransformMoved(watchId_);
  for (Transform* c = firstChild_; c; c = c->nextSibling_) c->MarkDirty();
}

const std::vector<Transform*>& Transform::Children() const {
  if (childrenStale_) {
    children_.clear();
    for (Transform* c = firstChild_; c; c = c->nextSibling_) children_.push_back(c);
    childrenStale_ = false;
  }
  return children_;
}

void Transform::LinkChild(Transform* child, Transform* before) {
  child->nextSibling_ = before;
  child->prevSibling_ = before ? before->prevSibling_ : lastChild_;
  (child->prevSibling_ ? child->prevSibling_->nextSibling_ : firstChild_) = child;
  (before ? before->prevSibling_ : lastChild_) = child;
  ++childCount_;
  // The common case, one more at the end, keeps the list valid while it has room; otherwise the
  // list is rebuilt when next asked for, so linking a child never allocates.
  if (!before && !childrenStale_ && children_.size() < children_.capacity())
    children_.push_back(child);
  else
    childrenStale_ = true;
}

void Transform::UnlinkChild(Transform* child) {
  (child->prevSibling_ ? child->prevSibling_->nextSibling_ : firstChild_) = child->nextSibling_;
  (child->nextSibling_ ? child->nextSibling_->prevSibling_ : lastChild_) = child->prevSibling_;
  child->prevSibling_ = child->nextSibling_ = nullptr;
  --childCount_;
  if (!childrenStale_ && !children_.empty() && children_.back() == child)
    children_.pop_back();
  else
    childrenStale_ = true;
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (!parent_) {
    world_ = TRS(localPosition_, localRotation_, localScale_);
    worldRotation_ = localRotation_;
    dirty_ = false;
    return;
  }
  parent_->UpdateWorld();
  // parent * translate * rotate * scale, for affine matrices only: each local axis (a column of the
  // rotation, scaled) goes through the parent's linear part, the local position through all of it.
  const glm::mat4& p = parent_->world_;
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  for (int c = 0; c < 3; ++c) {
    const vec3 axis = r[c] * localScale_[c];
    world_[c] = p[0] * axis.x + p[1] * axis.y + p[2] * axis.z;
  }
  world_[3] = p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3];
  worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  dirty_ = false;
}

const glm::mat4& Transform::LocalToWorld() const {
  UpdateWorld();
  return world_;
}

// Undone level by level (local inverse after the parent's), so a zero scale anywhere in the chain
// gives finite values instead of the inverse of a singular matrix.
glm::mat4 Transform::WorldToLocal() const {
  glm::mat3 r = glm::mat3_cast(glm::conjugate(localRotation_));
  const vec3 is = InverseScale(localScale_);
  for (int c = 0; c < 3; ++c) r[c] *= is;  // rows scaled: S^-1 * R^-1
  glm::mat4 m(r);
  m[3] = vec4(r * -localPosition_, 1.f);
  return parent_ ? m * parent_->WorldToLocal() : m;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  if (parent && parent->IsChildOf(*this)) return false;  // would make a cycle
  const vec3 worldPos = Position();
  const quat worldRot = Rotation();
  const vec3 worldScale = LossyScale();
  if (parent_) parent_->UnlinkChild(this);
  parent_ = parent;
  if (parent_) parent_->LinkChild(this, nullptr);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * worldRot);
      const vec3 ps = parent_->LossyScale();
      localScale_ = worldScale * InverseScale(ps);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  dirty_ = false;
  MarkDirty();
  owner_->OnParentChanged();
  return true;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  int index = 0;
  for (const Transform* t = prevSibling_; t; t = t->prevSibling_) ++index;
  return index;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  Transform* parent = parent_;
  parent->UnlinkChild(this);
  Transform* before = parent->firstChild_;
  for (int i = 0; i < index && before; ++i) before = before->nextSibling_;
  parent->LinkChild(this, before);
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c = firstChild_; c; c = c->nextSibling_)
    if (c->sceneObject().Name() == childName) return c;
  return nullptr;
}

void Transform::SetLocalPosition(const vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const quat& r) {
  localRotation_ = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(const vec3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const vec3& p, const quat& r) {
  localPosition_ = p;
  localRotation_ = glm::normalize(r);
  MarkDirty();
}

vec3 Transform::Position() const { return vec3(LocalToWorld()[3]); }
quat Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}
vec3 Transform::LossyScale() const {
  // Scale along each local axis as seen in the world, sign kept from the local chain.
  // The diagonal of inverse(R) * M: row i of inverse(R) is column i of R (R is a rotation), so
  // each entry is one dot product.
  const glm::mat4& m = LocalToWorld();
  const glm::mat3 r = glm::mat3_cast(Rotation());
  return {glm::dot(r[0], vec3(m[0])), glm::dot(r[1], vec3(m[1])), glm::dot(r[2], vec3(m[2]))};
}

void Transform::SetPosition(const vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}
void Transform::SetRotation(const quat& r) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * r) : glm::normalize(r);
  MarkDirty();
}
void Transform::SetPositionAndRotation(const vec3& p, const quat& r) {
  SetPosition(p);
  SetRotation(r);
}

void Transform::Translate(const vec3& delta, Space space) {
  if (space == Space::World)
    SetPosition(Position() + delta);
  else
    SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(const vec3& eulerDegrees, Space space) {
  const quat e = Euler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * e);
  else
    SetRotation(e * Rotation());
}

void Transform::LookAt(const vec3& worldTarget, const vec3& worldUp) {
  const vec3 d = worldTarget - Position();
  if (glm::dot(d, d) > 1e-12f) SetRotation(LookRotation(d, worldUp));
}

vec3 Transform::TransformPoint(const vec3& p) const { return vec3(LocalToWorld() * vec4(p, 1.f)); }
vec3 Transform::InverseTransformPoint(const vec3& p) const {
  const vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return InverseScale(localScale_) * (glm::conjugate(localRotation_) * (inParent - localPosition_));
}
vec3 Transform::TransformDirection(const vec3& d) const { return Rotation() * d; }
vec3 Transform::InverseTransformDirection(const vec3& d) const { return glm::inverse(Rotation()) * d; }
vec3 Transform::TransformVector(const vec3& v) const { return vec3(LocalToWorld() * vec4(v, 0.f)); }
vec3 Transform::InverseTransformVector(const vec3& v) const {
  const vec3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return InverseScale(localScale_) * (glm::conjugate(localRotation_) * inParent);
}

}  // namespace engine
