#include "engine/physics/TriggerContacts.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics {

void TriggerContacts::Compute() {
  ++stamp_;
  const std::vector<ColliderProxy>& proxies = world_.proxies_;
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    const ColliderProxy& p = proxies[i];
    if (!p.collider || !p.moving || p.collider->sceneObject().IsBeingDestroyed()) continue;
    SceneObject* pObject = &p.collider->sceneObject();
    world_.VisitColliders(p.bounds, [&](const ColliderProxy& q) {
      if (&q == &p || (!p.trigger && !q.trigger)) return;
      // Two moving bodies meet twice; the one with the lower slot takes the pair.
      if (q.moving && &q < &p) return;
      SceneObject* qObject = &q.collider->sceneObject();
      if (qObject == pObject || qObject->IsBeingDestroyed()) return;
      if (p.body && p.body == q.body) return;
      if (!Physics::LayersCollide(p.layer, q.layer)) return;
      if (!ShapesOverlap(p.shape, q.shape)) return;
      Touch(p, q);
    });
  }
  for (std::uint32_t i = 0; i < contacts_.size(); ++i) {
    Contact& c = contacts_[i];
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

void TriggerContacts::Touch(const ColliderProxy& p, const ColliderProxy& q) {
  const bool pFirst = p.serial < q.serial;
  const ColliderProxy& first = pFirst ? p : q;
  const ColliderProxy& second = pFirst ? q : p;
  const auto key = std::make_pair(first.serial, second.serial);
  if (auto it = index_.find(key); it != index_.end()) {
    Contact& c = contacts_[it->second];
    if (c.bodyA == first.body && c.bodyB == second.body) {
      c.stamp = stamp_;
      events_.push_back({Kind::Stay, it->second});
      return;
    }
    // A collider handed to another body: the old body hears the end, the new one a fresh begin.
    End(it->second);
  }
  std::uint32_t index;
  if (!freeContacts_.empty()) {
    index = freeContacts_.back();
    freeContacts_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(contacts_.size());
    contacts_.emplace_back();
  }
  Contact& c = contacts_[index];
  c = Contact{};
  c.a = first.collider;
  c.b = second.collider;
  c.bodyA = first.body;
  c.bodyB = second.body;
  c.serialA = first.serial;
  c.serialB = second.serial;
  c.stamp = stamp_;
  c.inUse = true;
  c.active = true;
  index_.emplace(key, index);
  events_.push_back({Kind::Enter, index});
}

void TriggerContacts::End(std::uint32_t index) {
  Contact& c = contacts_[index];
  c.active = false;
  index_.erase(std::make_pair(c.serialA, c.serialB));
  events_.push_back({Kind::Exit, index});
  toFree_.push_back(index);
}

void TriggerContacts::EndContactsOf(const Collider& collider) {
  const std::uint64_t serial = collider.Serial();
  bool any = false;
  for (std::uint32_t i = 0; i < contacts_.size(); ++i) {
    const Contact& c = contacts_[i];
    if (c.inUse && c.active && (c.serialA == serial || c.serialB == serial)) {
      End(i);
      any = true;
    }
  }
  if (any) Dispatch();  // a dispatch already running picks the new events up instead
}

void TriggerContacts::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  {
    SceneWalk walk(world_.scene_);  // destruction waits until the dispatch is over
    for (std::size_t i = 0; i < events_.size(); ++i) {
      const Pending e = events_[i];  // a copy: handlers may append, moving the buffer
      Deliver(e);
    }
  }
  events_.clear();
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
  DeliverSide(e.kind, a.Get(), bodyA.Get(), b.Get());
  DeliverSide(e.kind, b.Get(), bodyB.Get(), a.Get());
}

void TriggerContacts::DeliverSide(Kind kind, Collider* self, SceneObject* body, Collider* other) {
  if (!self || !other) return;
  SceneObject* own = &self->sceneObject();
  SceneObject* receivers[2] = {own, body != own ? body : nullptr};
  for (SceneObject* object : receivers) {
    if (!object || object->IsBeingDestroyed()) continue;
    // By index: a handler may add components (they are told from the next event on).
    const std::size_t count = object->Components().size();
    for (std::size_t i = 0; i < count && i < object->Components().size(); ++i) {
      Component* comp = object->Components()[i].get();
      if (!comp->IsActiveAndEnabled() || comp->IsBeingDestroyed()) continue;
      switch (kind) {
        case Kind::Enter: comp->OnTriggerEnter(*other); break;
        case Kind::Stay: comp->OnTriggerStay(*other); break;
        case Kind::Exit: comp->OnTriggerExit(*other); break;
      }
      if (object->IsBeingDestroyed()) break;
    }
  }
}

}  // namespace engine::physics
