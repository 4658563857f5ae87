/*
 * Finds which colliders touch, compares that with the pairs already known, and tells components
 * about the difference. Compute tests the moving colliders, and Touch and End change the contact
 * records and queue events; the callbacks themselves run only in Dispatch. A record is found in
 * two ways: through index_ by its pair of serials, and through a linked list per collider slot
 * whose head lies in the proxy. Ended records keep their index until Dispatch has gone through the
 * queue, because events refer to them by it. Compute reads the proxies as they are, so they must
 * be brought up to date before it.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics {

void TriggerContacts::Compute() {
  ++stamp_;
  const std::vector<ColliderProxy>& proxies = world_.proxies_;
  // Only moving colliders look for partners, so two standing ones are never tested against each
  // other.
  for (std::uint32_t i : world_.movingIds_) {
    const ColliderProxy& p = proxies[i];
    if (!p.collider || !p.moving || p.object->IsBeingDestroyed()) continue;
    SceneObject* pObject = p.object;
    candidates_.clear();
    world_.VisitSynced(p.bounds, Physics::CollisionMask(p.layer), [&](const ColliderProxy& q) {
      if (&q == &p) return;
      // Two moving bodies meet twice; the one with the lower slot takes the pair.
      if (q.moving && &q < &p) return;
      // What the proxies hold first; the objects (further away in memory) last.
      if (!Physics::LayersCollide(p.layer, q.layer)) return;
      // Parts of one body do not touch each other. The null test matters: two colliders without a
      // body would otherwise count as sharing one.
      if (p.body && p.body == q.body) return;
      if (!ShapesOverlap(p.shape, q.shape)) return;
      SceneObject* qObject = q.object;
      if (qObject == pObject || qObject->IsBeingDestroyed()) return;
      // The slot is worked out from the address, which holds only while q refers into the proxies
      // vector itself.
      candidates_.push_back(static_cast<std::uint32_t>(&q - proxies.data()));
    });
    // The grid's buckets hold ids in the order they were filed: sort for an order of slots.
    std::sort(candidates_.begin(), candidates_.end());
    for (std::uint32_t q : candidates_) Touch(i, q);
  }
  for (std::uint32_t i = 0; i < contacts_.size(); ++i) {
    Contact& c = contacts_[i];
    // An active contact without this pass's stamp was not touched again, so its colliders have
    // parted.
    if (!c.inUse || !c.active || c.stamp == stamp_) continue;
    const Collider* a = c.a.Get();
    const Collider* b = c.b.Get();
    if (!a || !b || a->sceneObject().IsBeingDestroyed() || b->sceneObject().IsBeingDestroyed()) {
      c.stamp = stamp_;  // ended by its collider's removal, which is on its way
      continue;
    }
    End(i);
  }
}

void TriggerContacts::Touch(std::uint32_t pSlot, std::uint32_t qSlot) {
  const ColliderProxy& p = world_.proxies_[pSlot];
  const ColliderProxy& q = world_.proxies_[qSlot];
  // Ordering by serial gives a pair the same key whichever side found it: slots 3 and 7 with
  // serials 12 and 9 make slot 7's collider the first.
  const bool pFirst = p.serial < q.serial;
  const ColliderProxy& first = pFirst ? p : q;
  const ColliderProxy& second = pFirst ? q : p;
  const bool solid = !first.trigger && !second.trigger;
  if (const std::uint32_t found = index_.Find(first.serial, second.serial); found != PairTable::kMissing) {
    Contact& c = contacts_[found];
    if (c.bodyA == first.body && c.bodyB == second.body && c.solid == solid) {
      c.stamp = stamp_;
      if (!WantsStay(c)) return;
      // Refreshed only when a stay event goes out, so an exit reports the point and normal last
      // computed, possibly those of the enter.
      if (solid) c.where = ContactBetween(first.shape, second.shape);
      events_.push_back({Kind::Stay, found});
      return;
    }
    // A collider handed to another body (or turned trigger): the old pair ends, a fresh one begins.
    End(found);
  }
  std::uint32_t index;
  // A record ended just above waits in toFree_, not here, so the fresh pair gets another index and
  // the queued exit still finds the old one.
  if (!freeContacts_.empty()) {
    index = freeContacts_.back();
    freeContacts_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(contacts_.size());
    contacts_.emplace_back();
  }
  // Taken only now, because emplace_back may have moved the records.
  Contact& c = contacts_[index];
  c = Contact{};
  c.a = first.collider;
  c.b = second.collider;
  c.bodyA = first.body;
  c.bodyB = second.body;
  c.serialA = first.serial;
  c.serialB = second.serial;
  c.slot[0] = pFirst ? pSlot : qSlot;
  c.slot[1] = pFirst ? qSlot : pSlot;
  c.solid = solid;
  if (solid) c.where = ContactBetween(first.shape, second.shape);
  c.stamp = stamp_;
  c.inUse = true;
  c.active = true;
  Link(index, 0);
  Link(index, 1);
  ++(solid ? solidCount_ : triggerCount_);
  index_.Insert(c.serialA, c.serialB, index);
  events_.push_back({Kind::Enter, index});
}

// Tells whether any component on either collider's object or body wants stay events. The answer is
// cached in the contact and worked out again only when the epoch differs, which spares a walk over
// the components for each touching pair at every step.
bool TriggerContacts::WantsStay(Contact& c) {
  const std::uint64_t epoch = Component::ContactStayEpoch();
  if (c.stayEpoch == epoch) return c.wantsStay;
  c.stayEpoch = epoch;
  c.wantsStay = false;
  const Collider* sides[2] = {c.a.Get(), c.b.Get()};
  const SceneObject* bodies[2] = {c.bodyA.Get(), c.bodyB.Get()};
  for (int side = 0; side < 2; ++side) {
    if (!sides[side]) continue;
    const SceneObject* receivers[2] = {&sides[side]->sceneObject(), bodies[side]};
    for (const SceneObject* object : receivers)
      if (object)
        for (const auto& comp : object->Components())
          if (comp->ReceivesContactStay()) return c.wantsStay = true;
  }
  return false;
}

void TriggerContacts::Link(std::uint32_t index, int side) {
  Contact& c = contacts_[index];
  std::uint32_t& head = world_.proxies_[c.slot[side]].firstContact;
  c.prev[side] = kNoSlot;
  c.next[side] = head;
  // A contact is in two lists and may be side 0 in one and side 1 in the other. In slot 3's list,
  // a contact of slots {7, 3} uses its side 1 and one of {3, 9} its side 0, so the neighbour's
  // side has to be looked up.
  if (head != kNoSlot) contacts_[head].prev[SideOf(head, c.slot[side])] = index;
  head = index;
}

void TriggerContacts::Unlink(std::uint32_t index, int side) {
  const Contact& c = contacts_[index];
  const std::uint32_t slot = c.slot[side], next = c.next[side], prev = c.prev[side];
  if (prev != kNoSlot)
    contacts_[prev].next[SideOf(prev, slot)] = next;
  else
    world_.proxies_[slot].firstContact = next;
  if (next != kNoSlot) contacts_[next].prev[SideOf(next, slot)] = prev;
}

// Must be called once per active contact: a second call would lower the count and unlink again.
// The record's other fields stay filled for the exit event.
void TriggerContacts::End(std::uint32_t index) {
  Contact& c = contacts_[index];
  c.active = false;
  --(c.solid ? solidCount_ : triggerCount_);
  Unlink(index, 0);
  Unlink(index, 1);
  index_.Erase(c.serialA, c.serialB);
  events_.push_back({Kind::Exit, index});
  toFree_.push_back(index);
}

bool TriggerContacts::EndContactsOf(std::uint32_t slot) {
  std::uint32_t index = world_.proxies_[slot].firstContact;
  // False means that no exit was queued.
  if (index == kNoSlot) return false;
  // The newest heads the list: end from its tail, oldest pair first, as they began.
  for (std::uint32_t next; (next = contacts_[index].next[SideOf(index, slot)]) != kNoSlot;) index = next;
  // With pairs begun in the order 1, 2, 3 the list reads 3, 2, 1: the loop above stops at 1, and
  // this one goes back through prev.
  while (index != kNoSlot) {
    const std::uint32_t prev = contacts_[index].prev[SideOf(index, slot)];
    End(index);
    index = prev;
  }
  return true;
}

void TriggerContacts::Dispatch() {
  if (dispatching_) return;  // the running dispatch picks the new events up
  dispatching_ = true;
  {
    SceneWalk walk(world_.scene_);  // destruction waits until the dispatch is over
    // The size is read on each turn, so events queued by handlers are delivered in this same run.
    for (std::size_t i = 0; i < events_.size(); ++i) {
      const Pending e = events_[i];  // a copy: handlers may append, moving the buffer
      Deliver(e);
    }
  }
  events_.clear();
  // Freed only once the queue is empty; reusing an index earlier would make a waiting event speak
  // of another pair.
  for (std::uint32_t index : toFree_) {
    contacts_[index] = Contact{};
    freeContacts_.push_back(index);
  }
  toFree_.clear();
  dispatching_ = false;
}

void TriggerContacts::Deliver(const Pending& e) {
  Contact& c = contacts_[e.contact];
  switch (e.kind) {
    case Kind::Enter:
      // A pair that ended before its enter was delivered is passed over here, and its exit below
      // as well, so receivers never get an exit without an enter.
      if (!c.active) return;
      c.enterDelivered = true;
      break;
    case Kind::Stay:
      if (!c.active || !c.enterDelivered) return;
      break;
    case Kind::Exit:
      if (!c.enterDelivered) return;
      c.enterDelivered = false;
      break;
  }
  // Copies: handlers may end this contact while it is being delivered.
  const Ref<Collider> a = c.a, b = c.b;
  const Ref<SceneObject> bodyA = c.bodyA, bodyB = c.bodyB;
  const ContactPoint where = c.where;
  const bool solid = c.solid;
  DeliverSide(e.kind, solid, a.Get(), bodyA.Get(), b.Get(), where);
  // The second side gets the same point with the normal reversed.
  DeliverSide(e.kind, solid, b.Get(), bodyB.Get(), a.Get(), {where.point, -where.normal});
}

void TriggerContacts::DeliverSide(Kind kind, bool solid, Collider* self, SceneObject* body, Collider* other,
                                  const ContactPoint& where) {
  if (!self || !other) return;
  const Collision collision{other, where.point, where.normal};
  SceneObject* own = &self->sceneObject();
  // A body that is the collider's own object is dropped, or its components would be told twice.
  SceneObject* receivers[2] = {own, body != own ? body : nullptr};
  for (SceneObject* object : receivers) {
    if (!object || object->IsBeingDestroyed()) continue;
    // By index: a handler may add components (they are told from the next event on).
    const std::size_t count = object->Components().size();
    for (std::size_t i = 0; i < count && i < object->Components().size(); ++i) {
      Component* comp = object->Components()[i].get();
      if (!comp->IsActiveAndEnabled() || comp->IsBeingDestroyed()) continue;
      switch (kind) {
        case Kind::Enter:
          solid ? comp->OnCollisionEnter(collision) : comp->OnTriggerEnter(*other);
          break;
        case Kind::Stay:
          // WantsStay answers for the contact as a whole, so each component is still asked here.
          if (!comp->ReceivesContactStay()) continue;
          solid ? comp->OnCollisionStay(collision) : comp->OnTriggerStay(*other);
          break;
        case Kind::Exit:
          solid ? comp->OnCollisionExit(collision) : comp->OnTriggerExit(*other);
          break;
      }
      // A handler may have destroyed the object: its remaining components are not told, but the
      // next receiver still is.
      if (object->IsBeingDestroyed()) break;
    }
  }
}

}  // namespace engine::physics
