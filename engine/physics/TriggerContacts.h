#pragma once
// TriggerContacts: which trigger pairs touch, and the begin / stay / end callbacks for them.
//
// - A pair is a trigger collider and any other collider, at least one of the two a moving body
//   (carried by a RigidBody or character controller, or flagged kinematic), not on the same object nor
//   carried by the same body, on layers that collide (Physics::IgnoreLayerCollision), shapes touching.
// - At each physics step a new pair begins (Component::OnTriggerEnter), a lasting pair stays
//   (OnTriggerStay, from the step after it began), a pair that no longer touches ends (OnTriggerExit).
//   The step's events are buffered and then dispatched together, in the order they were found.
// - Receivers: every active and enabled component on each collider's object, and on the object that
//   carries its body when that is another object (a collider on a child). Each side hears about the
//   other collider. Objects being destroyed hear nothing more. A collider moved under another body
//   while touching ends its pair (told to the old body) and begins a new one (told to the new body).
// - A collider that is disabled, deactivated or destroyed ends its pairs at once: their end callbacks
//   run before the call that removed it returns, or, when that happens inside a trigger callback, right
//   after that callback's event in the same dispatch. A component already switched off at that moment
//   (its object's other components, during a deactivation) is not told. A pair whose begin had not been
//   delivered yet ends silently.
// - Handlers may destroy, disable, deactivate or add objects and colliders: no pair's events are lost,
//   doubled or delivered out of order, and nothing is delivered to a destroyed component (destruction
//   is deferred while a dispatch runs).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class PhysicsWorld;
class SceneObject;

namespace physics {

struct ColliderProxy;

class TriggerContacts {
 public:
  explicit TriggerContacts(PhysicsWorld& world) : world_(world) {}

  void Compute();
  void Dispatch();
  void EndContactsOf(const Collider& collider);
  std::size_t ActiveCount() const { return index_.size(); }

 private:
  enum class Kind : std::uint8_t { Enter, Stay, Exit };
  struct Contact {
    Ref<Collider> a, b;
    Ref<SceneObject> bodyA, bodyB;
    std::uint64_t serialA = 0, serialB = 0;
    std::uint32_t stamp = 0;
    bool inUse = false;
    bool active = false;
    bool enterDelivered = false;
  };
  struct Pending {
    Kind kind;
    std::uint32_t contact;
  };
  struct PairHash {
    std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& k) const {
      return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
    }
  };

  void Touch(const ColliderProxy& p, const ColliderProxy& q);
  void End(std::uint32_t index);
  void Deliver(const Pending& e);
  static void DeliverSide(Kind kind, Collider* self, SceneObject* body, Collider* other);

  PhysicsWorld& world_;
  std::vector<Contact> contacts_;
  std::vector<std::uint32_t> freeContacts_;
  std::vector<std::uint32_t> toFree_;
  std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, std::uint32_t, PairHash> index_;
  std::vector<Pending> events_;
  std::uint32_t stamp_ = 0;
  bool dispatching_ = false;
};

}  // namespace physics
}  // namespace engine
