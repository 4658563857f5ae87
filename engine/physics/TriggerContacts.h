#pragma once
// TriggerContacts: which pairs of colliders touch, and the begin / stay / end callbacks for them.
//
// - A pair is two colliders, at least one of them a moving body (carried by a RigidBody or character
//   controller, or flagged kinematic), not on the same object nor carried by the same body, on layers
//   that collide (Physics::IgnoreLayerCollision), shapes touching. With a trigger among them it is a
//   trigger pair (OnTriggerEnter / Stay / Exit, each side told the other collider); with two solid
//   colliders it is a collision (OnCollisionEnter / Stay / Exit with a Collision record: the other
//   collider, the contact point, the normal out of the other collider; an end repeats the last record).
// - At each physics step a new pair begins, a lasting pair stays (from the step after it began), a pair
//   that no longer touches ends. The step's events are buffered and then dispatched together: pairs in
//   the order of their moving collider's slot, then of the other's, and ends after that in the order of
//   the pairs' records. Adding and removing colliders never reorders the others' events.
// - Stay callbacks reach only components that ask for them (Component::SetReceivesContactStay); a pair
//   that nobody on either side listens to for stays raises none (and a collision's record is then
//   not worked out again while it lasts).
// - Receivers: every active and enabled component on each collider's object, and on the object that
//   carries its body when that is another object (a collider on a child). Objects being destroyed hear
//   nothing more. A collider moved under another body while touching ends its pair (told to the old
//   body) and begins a new one (told to the new body).
// - A collider that is disabled, deactivated or destroyed ends its pairs at once: their end callbacks
//   run before the call that removed it returns, or, when that happens inside a contact callback, right
//   after that callback's event in the same dispatch. A component already switched off at that moment
//   (its object's other components, during a deactivation) is not told. A pair whose begin had not been
//   delivered yet ends silently.
// - Handlers may destroy, disable, deactivate or add objects and colliders: no pair's events are lost,
//   doubled or delivered out of order, and nothing is delivered to a destroyed component (destruction
//   is deferred while a dispatch runs).
// - Cost: finding a pair is a hash lookup, ending a collider's pairs walks only its own list (each
//   collider keeps one, linked through the pair records); records and lists are reused, so a steady
//   scene allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PairTable.h"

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
  // Ends the pairs of the collider in proxy slot `slot` (its events wait for the next Dispatch);
  // false when it had none.
  bool EndContactsOf(std::uint32_t slot);
  std::size_t TriggerCount() const { return triggerCount_; }
  std::size_t CollisionCount() const { return solidCount_; }

 private:
  enum class Kind : std::uint8_t { Enter, Stay, Exit };
  struct Contact {
    Ref<Collider> a, b;
    Ref<SceneObject> bodyA, bodyB;
    std::uint64_t serialA = 0, serialB = 0;
    // Per side: the collider's proxy slot and the neighbours in that collider's list.
    std::uint32_t slot[2] = {0, 0};
    std::uint32_t next[2] = {0, 0};
    std::uint32_t prev[2] = {0, 0};
    ContactPoint where;  // normal out of b towards a (collisions)
    std::uint64_t stayEpoch = ~0ull;  // Component::ContactStayEpoch() when wantsStay was found
    std::uint32_t stamp = 0;
    bool wantsStay = false;  // a component on either side listens to stays
    bool inUse = false;
    bool active = false;
    bool enterDelivered = false;
    bool solid = false;
  };
  struct Pending {
    Kind kind;
    std::uint32_t contact;
  };

  void Touch(std::uint32_t p, std::uint32_t q);
  void End(std::uint32_t index);
  void Link(std::uint32_t index, int side);
  void Unlink(std::uint32_t index, int side);
  int SideOf(std::uint32_t index, std::uint32_t slot) const { return contacts_[index].slot[0] == slot ? 0 : 1; }
  bool WantsStay(Contact& c);
  void Deliver(const Pending& e);
  static void DeliverSide(Kind kind, bool solid, Collider* self, SceneObject* body, Collider* other,
                          const ContactPoint& where);

  PhysicsWorld& world_;
  std::vector<Contact> contacts_;
  std::vector<std::uint32_t> freeContacts_;
  std::vector<std::uint32_t> toFree_;
  PairTable index_;
  std::vector<Pending> events_;
  std::vector<std::uint32_t> candidates_;
  std::size_t triggerCount_ = 0;
  std::size_t solidCount_ = 0;
  std::uint32_t stamp_ = 0;
  bool dispatching_ = false;
};

}  // namespace physics
}  // namespace engine
