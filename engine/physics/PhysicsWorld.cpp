/*
 * Keeps a proxy for each registered collider, files it in a broadphase grid per layer, and answers
 * sweeps and overlaps from the cached shapes. Transform moves and changed settings only queue a
 * proxy id; SyncMoved later recomputes the shape and refiles it. A physics step first runs the
 * rigid bodies through the debris simulation, then syncs the proxies, then computes and dispatches
 * contacts, so contacts see the new poses. A slot index serves as the id in the grids, watch lists
 * and moving list, so it stays fixed until Unregister frees it for reuse.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/DebrisWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Longest sweep the broadphase is asked to cover; an "infinite" cast stops here.
constexpr float kMaxReach = 1e6f;

SceneObject* BodyOf(Collider& c) {
  // A controller is its own body even when a parent carries one. Any other collider belongs to the
  // nearest object, its own included, with an enabled rigid body or controller; null means it
  // rides on none.
  if (dynamic_cast<CharacterController*>(&c)) return &c.sceneObject();
  for (SceneObject* o = &c.sceneObject(); o; o = o->Parent()) {
    if (auto* rb = o->GetComponent<RigidBody>(); rb && rb->IsActiveAndEnabled()) return o;
    if (auto* cc = o->GetComponent<CharacterController>(); cc && cc->IsActiveAndEnabled()) return o;
  }
  return nullptr;
}

// Identifies the chain of ancestors: a collider moved under another parent (or its parent moved) may
// now ride on another body, or on none.
std::uint64_t AncestryOf(const Collider& c) {
  // The collider's own transform is left out, so a root collider yields just the seed. The
  // multiply after each address makes the order of the ancestors count.
  std::uint64_t h = 1469598103934665603ull;
  for (const Transform* t = c.transform().Parent(); t; t = t->Parent())
    h = (h ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t))) * 1099511628211ull;
  return h;
}

bool Accepts(const physics::ColliderProxy& p, std::uint32_t layerMask, QueryTriggers triggers) {
  // An out-of-range layer has no bit, so its collider is not accepted even with kAllLayers.
  return (LayerMask::Bit(p.layer) & layerMask) != 0 && (triggers == QueryTriggers::Collide || !p.trigger);
}

}  // namespace

PhysicsWorld* PhysicsWorld::Of(Scene& scene) { return scene.GetSystem<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::Install(Scene& scene) {
  if (PhysicsWorld* world = Of(scene)) return *world;
  return *scene.AddSystem(std::make_unique<PhysicsWorld>(scene));
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), contacts_(std::make_unique<physics::TriggerContacts>(*this)) {
  overlapKeys_.reserve(64);  // room for any overlap query's results the game asks for
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world (they should not) must not reach back into it.
  for (auto& p : proxies_)
    if (p.collider) {
      p.collider->proxy_ = -1;
      if (p.collider->transform().Watcher() == this) p.collider->transform().SetWatcher(nullptr, 0);
    }
}

void PhysicsWorld::Step(FramePhase phase) {
  if (phase == FramePhase::Physics) Simulate(Time::DeltaTime());
}

void PhysicsWorld::Simulate(float deltaTime) {
  if (deltaTime <= 0.f) return;  // the game clock stands still: so does the world
  if (!bodies_.empty()) {
    for (RigidBody* body : bodies_) body->PushPose();
    Debris().Step(deltaTime);
    for (RigidBody* body : bodies_) body->PullPose();
  }
  // Must come before SyncMoved, so that this step's contacts already use the changed settings.
  QueueChangedSettings();
  SyncMoved();
  contacts_->Compute();
  contacts_->Dispatch();
}

void PhysicsWorld::Refresh(physics::ColliderProxy& p) const {
  p.shape = p.collider->ComputeWorldShape();  // reads the world placement: the transform is clean again
  p.bounds = p.shape.Bounds();
  p.layer = p.collider->Layer();
  p.trigger = p.collider->isTrigger;
  p.kinematic = p.collider->isKinematic;
  p.settings = p.collider->Settings();
  // Reads p.body, so RefreshBody has to run before Refresh when both are due. The id below comes
  // from p's address, so p must be an element of proxies_ and not a copy.
  const bool moving = p.kinematic || p.body;
  if (moving != p.moving) ListMoving(static_cast<std::uint32_t>(&p - proxies_.data()), moving);
  p.moving = moving;
}

void PhysicsWorld::ListMoving(std::uint32_t id, bool moving) const {
  // The binary search depends on movingIds_ staying sorted and free of duplicates. With {2, 5, 9},
  // adding 7 finds 9 and inserts before it.
  const auto at = std::lower_bound(movingIds_.begin(), movingIds_.end(), id);
  const bool listed = at != movingIds_.end() && *at == id;
  if (moving && !listed) movingIds_.insert(at, id);
  if (!moving && listed) movingIds_.erase(at);
}

void PhysicsWorld::RefreshBody(physics::ColliderProxy& p) const {
  p.body = BodyOf(*p.collider);
  p.ancestry = AncestryOf(*p.collider);
}

void PhysicsWorld::Queue(std::uint32_t id) {
  physics::ColliderProxy& p = proxies_[id];
  // The flag keeps an id from being listed twice between syncs; free slots have no collider and
  // are passed over.
  if (p.queued || !p.collider) return;
  p.queued = true;
  moved_.push_back(id);
}

void PhysicsWorld::OnTransformMoved(std::uint32_t watchId) {
  for (std::uint32_t id = watchId; id != physics::kNoSlot; id = proxies_[id].nextOnTransform) Queue(id);
}

// Compares cached settings with the live colliders, because changing a setting moves no transform
// and so never reaches OnTransformMoved. Queued proxies are skipped, since their refresh rereads
// everything anyway.
void PhysicsWorld::QueueChangedSettings() {
  for (std::uint32_t id = 0; id < proxies_.size(); ++id) {
    const physics::ColliderProxy& p = proxies_[id];
    if (!p.collider || p.queued) continue;
    const Collider& c = *p.collider;
    if (p.layer != c.Layer() || p.trigger != c.isTrigger || p.kinematic != c.isKinematic ||
        !(p.settings == c.Settings()))
      Queue(id);
  }
}

void PhysicsWorld::SyncMoved() const {
  auto& self = const_cast<PhysicsWorld&>(*this);
  if (self.bodiesDirty_) {
    // A body came or went: any collider may now ride on another one.
    self.bodiesDirty_ = false;
    for (std::uint32_t id = 0; id < proxies_.size(); ++id)
      if (proxies_[id].collider) {
        self.RefreshBody(self.proxies_[id]);
        self.Queue(id);
      }
  }
  for (std::uint32_t id : self.moved_) {
    physics::ColliderProxy& p = self.proxies_[id];
    p.queued = false;
    if (!p.collider) continue;
    // Reparenting can change the body a collider rides on without any body being registered or
    // removed, so bodiesDirty_ alone would miss it.
    if (p.ancestry != AncestryOf(*p.collider)) RefreshBody(p);
    // Refresh overwrites p.layer, and the old value names the grid that still holds this id.
    const int beforeLayer = p.layer;
    Refresh(p);
    self.grid_[id].bounds = p.bounds;
    if (p.layer == beforeLayer) {
      self.GridOf(p.layer).Move(id, p.bounds);
    } else {
      self.GridOf(beforeLayer).Remove(id);
      self.GridOf(p.layer).Insert(id, p.bounds);
    }
  }
  self.moved_.clear();
}

void PhysicsWorld::SyncTransforms() {
  for (std::uint32_t id = 0; id < proxies_.size(); ++id) Queue(id);
  SyncMoved();
}

void PhysicsWorld::Watch(std::uint32_t id) {
  Transform& t = proxies_[id].collider->transform();
  // Colliders sharing a transform share its one watch: the newest heads the list.
  proxies_[id].nextOnTransform = t.Watcher() == this ? t.WatchId() : physics::kNoSlot;
  t.SetWatcher(this, id);
}

// Takes one collider off its transform's shared list. If 3 and then 7 were watched, the list runs
// 7, 3: removing 7 hands the watch to 3, while removing 3 links 7 past it. Removing the last one
// clears the watch.
void PhysicsWorld::Unwatch(std::uint32_t id) {
  Transform& t = proxies_[id].collider->transform();
  if (t.Watcher() != this) return;
  const std::uint32_t next = proxies_[id].nextOnTransform;
  if (t.WatchId() == id) {
    t.SetWatcher(next == physics::kNoSlot ? nullptr : this, next == physics::kNoSlot ? 0 : next);
    return;
  }
  for (std::uint32_t k = t.WatchId(); k != physics::kNoSlot; k = proxies_[k].nextOnTransform)
    if (proxies_[k].nextOnTransform == id) {
      proxies_[k].nextOnTransform = next;
      return;
    }
}

void PhysicsWorld::Register(Collider& c) {
  if (c.proxy_ >= 0) return;
  std::uint32_t id;
  if (!freeSlots_.empty()) {
    id = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    id = static_cast<std::uint32_t>(proxies_.size());
    proxies_.emplace_back();
    grid_.emplace_back();
  }
  physics::ColliderProxy& p = proxies_[id];
  p = physics::ColliderProxy{};
  p.collider = &c;
  p.object = &c.sceneObject();
  p.serial = c.Serial();
  RefreshBody(p);
  Refresh(p);
  grid_[id].bounds = p.bounds;
  GridOf(p.layer).Insert(id, p.bounds);
  Watch(id);
  c.proxy_ = static_cast<int>(id);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.proxy_ < 0) return;
  const auto id = static_cast<std::uint32_t>(c.proxy_);
  const bool ended = contacts_->EndContactsOf(id);  // before the slot goes: its contacts are listed there
  Unwatch(id);
  // Uses the proxy's layer, not the collider's: the collider may have changed layer since it was
  // filed.
  GridOf(proxies_[id].layer).Remove(id);
  if (proxies_[id].moving) ListMoving(id, false);
  proxies_[id] = physics::ColliderProxy{};  // a queued id is skipped: its collider is gone
  freeSlots_.push_back(id);
  c.proxy_ = -1;
  if (ended) contacts_->Dispatch();  // a dispatch already running picks the new events up instead
}

void PhysicsWorld::RegisterBody(RigidBody& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
  // Bodies are not looked up again here but in the next SyncMoved, so several changes in a row
  // cost one pass over the proxies.
  bodiesDirty_ = true;
}

void PhysicsWorld::UnregisterBody(RigidBody& body) {
  std::erase(bodies_, &body);
  bodiesDirty_ = true;
}

DebrisWorld& PhysicsWorld::Debris() {
  // Created on first use. Gravity and ground height set before then wait in the fields and are
  // handed over here; later changes are forwarded by the setters.
  if (!debris_) {
    debris_ = std::make_unique<DebrisWorld>();
    debris_->SetGravity(gravity_);
    debris_->SetGroundHeight(debrisGroundY_);
  }
  return *debris_;
}

void PhysicsWorld::SetGravity(const vec3& gravity) {
  gravity_ = gravity;
  if (debris_) debris_->SetGravity(gravity);
}

void PhysicsWorld::SetDebrisGroundHeight(float y) {
  debrisGroundY_ = y;
  if (debris_) debris_->SetGroundHeight(y);
}

void PhysicsWorld::SetGroundHeight(std::function<float(float, float)> height) { groundHeight_ = std::move(height); }

float PhysicsWorld::GroundHeight(float x, float z) const { return groundHeight_ ? groundHeight_(x, z) : 0.f; }

std::size_t PhysicsWorld::TriggerContactCount() const { return contacts_->TriggerCount(); }
std::size_t PhysicsWorld::CollisionContactCount() const { return contacts_->CollisionCount(); }

physics::Broadphase& PhysicsWorld::GridOf(int layer) {
  // Out-of-range layers share grid 0 so that the collider still has a place to be moved in and
  // removed from; Accepts keeps it out of query results.
  const auto index = static_cast<std::size_t>(layer >= 0 && layer < kLayerCount ? layer : 0);
  if (!grids_[index]) {
    grids_[index] = std::make_unique<physics::Broadphase>();
    filedLayers_ |= 1u << index;
  }
  return *grids_[index];
}

std::uint32_t PhysicsWorld::NextVisitStamp() const {
  // Stamp 0 is never handed out, because it is the value of a cleared mark.
  if (++visitStamp_ == 0) {  // wrapped: old marks could collide with new stamps
    for (GridEntry& e : grid_) e.visited = 0;
    visitStamp_ = 1;
  }
  return visitStamp_;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const vec3& origin, float radius, const vec3& direction,
                                                   float maxDistance, std::uint32_t layerMask,
                                                   QueryTriggers triggers) const {
  const float len = glm::length(direction);
  // The negated comparisons also turn away NaN. An infinite maxDistance is allowed and is cut to
  // kMaxReach below.
  if (!(len > 0.f) || !(maxDistance >= 0.f) || !(radius >= 0.f) || !std::isfinite(radius)) return std::nullopt;
  // Hit distances are therefore world units, whatever the length passed in: (0, 0, 2) sweeps along
  // (0, 0, 1).
  const vec3 dir = std::fabs(len - 1.f) > 1e-6f ? direction / len : direction;  // keep a unit vector as given
  const float reach = std::min(maxDistance, kMaxReach);
  const vec3 end = origin + dir * reach;
  // Covers the whole path of the sphere; min and max keep the box valid when the direction has
  // negative parts.
  const physics::Aabb bounds{glm::min(origin, end) - vec3(radius), glm::max(origin, end) + vec3(radius)};
  std::optional<RaycastHit> best;
  VisitColliders(bounds, layerMask, [&](const physics::ColliderProxy& p) {
    if (!Accepts(p, layerMask, triggers)) return;
    // Each hit shortens the sweeps that follow. On equal distances the collider visited first is
    // kept.
    const float limit = best ? best->distance : reach;
    const auto hit = physics::SweepSphere(p.shape, origin, radius, dir, limit);
    if (!hit || (best && hit->distance >= best->distance)) return;
    best = RaycastHit{p.collider, hit->point, hit->normal, hit->distance};
  });
  return best;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const vec3& origin, const vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) const {
  return SphereCast(origin, 0.f, direction, maxDistance, layerMask, triggers);
}

int PhysicsWorld::OverlapSphere(const vec3& center, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, QueryTriggers triggers) const {
  if (results.empty() || !(radius >= 0.f)) return 0;
  if (overlapKeys_.size() < results.size()) overlapKeys_.resize(results.size());
  const physics::Aabb bounds{center - vec3(radius), center + vec3(radius)};
  std::size_t count = 0;
  VisitColliders(bounds, layerMask, [&](const physics::ColliderProxy& p) {
    if (!Accepts(p, layerMask, triggers) || !physics::SphereOverlaps(p.shape, center, radius)) return;
    // Ranks by squared distance to the shape's centre, not its surface, so a large box that
    // reaches the sphere can rank behind a small one.
    const vec3 d = p.shape.center - center;
    const float key = glm::dot(d, d);
    // Keep the nearest results.size() in order: insertion into the short sorted list.
    std::size_t i = count;
    // When full, a candidate must beat the farthest kept key and takes its place. With two places
    // holding keys 1 and 4, a key of 5 is dropped and a key of 2 replaces the 4; a key of 0 then
    // shifts the 1 along and pushes out the 2.
    if (count == results.size()) {
      if (key >= overlapKeys_[count - 1]) return;
      i = count - 1;
    } else {
      ++count;
    }
    for (; i > 0 && overlapKeys_[i - 1] > key; --i) {
      overlapKeys_[i] = overlapKeys_[i - 1];
      results[i] = results[i - 1];
    }
    overlapKeys_[i] = key;
    results[i] = p.collider;
  });
  return static_cast<int>(count);
}

}  // namespace engine
