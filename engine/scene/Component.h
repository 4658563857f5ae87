#pragma once
// Component: behaviour attached to a scene object.
//
// Life cycle, driven by the Scene:
//   OnCreate    once, when added (or when the outermost Scene::BuildScope that added it closes)
//   OnEnabled   each time it becomes enabled and its object active in the hierarchy
//   Start       once, before its first Update
//   Update      every frame while enabled and active (in creation order)
//   AfterUpdate every frame after tweens and timers
//   OnDisabled  each time it stops being enabled-and-active (also before destruction)
//   OnDestroyed once, just before it is deleted
// Trigger and collision hooks come from the physics step, dispatched in one place after contacts are
// computed. The stay hooks reach only components that asked for them (SetReceivesContactStay): a
// lasting contact would otherwise call every component of both objects at every step.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public RefTarget {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }
  bool IsBeingDestroyed() const { return destroyPending_; }

  template <typename T> T* GetComponent() const;
  template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Engine hooks; override what the component needs. Update and AfterUpdate left as they are
  // tell the scene so on their first call, and the scene's walks pass the component by from then on.
  virtual void OnCreate() {}
  virtual void Start() {}
  virtual void Update() { noUpdate_ = true; }
  virtual void AfterUpdate() { noAfterUpdate_ = true; }
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  bool ReceivesContactStay() const { return receivesContactStay_; }
  // Changes whenever some component starts receiving stays, so that the physics can keep, per pair,
  // whether anyone listens.
  static std::uint64_t ContactStayEpoch() { return StayEpoch(); }

 protected:
  void SetReceivesContactStay(bool receive) {
    if (receive && !receivesContactStay_) ++StayEpoch();
    receivesContactStay_ = receive;
  }

 private:
  static std::uint64_t& StayEpoch() {
    static std::uint64_t epoch = 0;
    return epoch;
  }

  friend class Scene;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // enabled, created, not destroyed and the object active in the hierarchy
  bool destroyPending_ = false;
  bool queuedForDestroy_ = false;  // waits in the scene's component destroy queue
  std::size_t sceneIndex_ = 0;     // place in the scene's creation-order list
  bool receivesContactStay_ = false;
  bool noUpdate_ = false;       // the type has no Update of its own (found on the first call)
  bool noAfterUpdate_ = false;  // nor an AfterUpdate
};

}  // namespace engine
