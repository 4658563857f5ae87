#pragma once
// PhysicsWorld: the collision world of one scene, a SceneSystem stepping in FramePhase::Physics.
//
// Each physics step (skipped while the game clock stands still, as when the time scale is 0):
//   1. debris bodies (RigidBody, on Bullet) take kinematic and moved poses, simulate, write back;
//   2. colliders whose settings changed take them; colliders that moved follow their transforms (and,
//      when moved under another parent, the body they ride on); colliders that stood still are not
//      touched;
//   3. trigger and solid contacts are computed and their begin / stay / end callbacks dispatched (see
//      TriggerContacts.h for the exact rules).
// Queries see this frame's moves: a collider enabled, moved, turned or given another parent (it or an
// ancestor) is found where its transform puts it now. Only what moved since the last query or step is
// brought up to date, so a query after no move costs nothing extra. Changed settings of a collider
// that did not move wait for the next step or SyncTransforms().
//
// Queries (none allocates, once the world's scratch space has grown):
// - SphereCast: the closest hit of a sphere moved along `direction` (normalised here; a zero direction
//   hits nothing) for at most `maxDistance`; a sphere that starts touching or inside a shape hits it at
//   distance 0 with the normal pointing out of the shape. Raycast is a sphere cast of radius 0. A
//   negative, infinite or NaN radius or reach below 0 finds nothing.
// - OverlapSphere: writes the colliders that touch the sphere into `results`, nearest centre first, and
//   returns how many it wrote: never more than results.size(). It does not report how many more there
//   were; when they do not all fit, the nearest are kept.
// Layer masks select colliders by their object's layer; QueryTriggers::Ignore leaves triggers out.
// Queries do not consult the layer-collision matrix (that governs contacts and the character
// controller).
//
// The ground under character controllers is a height function of x and z (flat y = 0 by default).
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

class RigidBody;
class CharacterController;
class DebrisWorld;
namespace physics {
class TriggerContacts;

// What the world keeps of a registered collider, refreshed at every step.
inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

struct ColliderProxy {
  // What every visit and pair test reads comes first, to share a cache line.
  Aabb bounds;
  Collider* collider = nullptr;  // null: a free slot
  SceneObject* object = nullptr;  // the collider's object (read by every pair test: one pointer less)
  int layer = 0;
  bool trigger = false;
  bool kinematic = false;
  bool moving = false;     // carried by a RigidBody or character controller, or flagged kinematic
  bool queued = false;     // waiting in the world's list of moved colliders
  Ref<SceneObject> body;   // the object carrying that RigidBody or character controller
  CollisionShape shape;
  std::uint64_t serial = 0;
  std::uint64_t ancestry = 0;  // the collider's parents when `body` was found
  ColliderSettings settings;
  std::uint32_t nextOnTransform = kNoSlot;  // the next collider on the same transform
  std::uint32_t firstContact = kNoSlot;     // head of its contacts' list (TriggerContacts)
};
}  // namespace physics

struct RaycastHit {
  Collider* collider = nullptr;
  vec3 point{0.f};
  vec3 normal{0.f};
  float distance = 0.f;
};

enum class QueryTriggers { Ignore, Collide };

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld final : public SceneSystem, private TransformWatcher {
 public:
  // The scene's world, or null when none was installed.
  static PhysicsWorld* Of(Scene& scene);
  // The scene's world, created on first call.
  static PhysicsWorld& Install(Scene& scene);

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(FramePhase phase) override;
  // One physics step of `deltaTime` seconds (what Step runs in the physics phase).
  void Simulate(float deltaTime);
  // Every collider takes its settings and follows its transform now instead of at the next step.
  void SyncTransforms();

  std::optional<RaycastHit> SphereCast(const vec3& origin, float radius, const vec3& direction,
                                       float maxDistance = kInfiniteDistance, std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
  std::optional<RaycastHit> Raycast(const vec3& origin, const vec3& direction, float maxDistance = kInfiniteDistance,
                                    std::uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide) const;
  int OverlapSphere(const vec3& center, float radius, std::span<Collider*> results,
                    std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) const;

  void SetGroundHeight(std::function<float(float x, float z)> height);
  float GroundHeight(float x, float z) const;

  // Debris: gravity and the static plane under them (y = 0 by default).
  void SetGravity(const vec3& gravity);
  vec3 Gravity() const { return gravity_; }
  void SetDebrisGroundHeight(float y);
  float DebrisGroundHeight() const { return debrisGroundY_; }

  std::size_t ColliderCount() const { return proxies_.size() - freeSlots_.size(); }
  // Pairs that have begun and not ended: trigger pairs, and collisions between solid colliders.
  std::size_t TriggerContactCount() const;
  std::size_t CollisionContactCount() const;

  // Calls visit(const physics::ColliderProxy&) once for each registered collider whose bounds overlap
  // `bounds`, as they stand now. Not reentrant: `visit` must not start another visit or query.
  // With a layer mask, only colliders on those layers are visited (the others cost nothing).
  template <typename Visit>
  void VisitColliders(const physics::Aabb& bounds, std::uint32_t layerMask, Visit&& visit) const {
    SyncMoved();
    VisitSynced(bounds, layerMask, visit);
  }
  template <typename Visit>
  void VisitColliders(const physics::Aabb& bounds, Visit&& visit) const {
    VisitColliders(bounds, ~0u, visit);
  }

 private:
  friend class Collider;
  friend class RigidBody;
  friend class CharacterController;
  friend class physics::TriggerContacts;

  template <typename Visit>
  void VisitSynced(const physics::Aabb& bounds, std::uint32_t layerMask, Visit&& visit) const {
    const std::uint32_t stamp = NextVisitStamp();
    const std::uint32_t layers = filedLayers_ & layerMask;
    if (layers == 0) return;
    // Every grid has the same cells: worked out once for all of them.
    const physics::Broadphase::CellRange cells = grids_[static_cast<std::size_t>(std::countr_zero(layers))]->Cells(bounds);
    for (std::uint32_t left = layers; left != 0; left &= left - 1) {
      const auto layer = static_cast<std::size_t>(std::countr_zero(left));
      grids_[layer]->Query(cells, [&](std::uint32_t id) {
        GridEntry& e = grid_[id];
        if (e.visited == stamp) return;
        e.visited = stamp;
        if (!e.bounds.Overlaps(bounds)) return;
        const physics::ColliderProxy& p = proxies_[id];
        if (p.collider) visit(p);
      });
    }
  }

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void RegisterBody(RigidBody& body);
  void UnregisterBody(RigidBody& body);
  void MarkBodiesDirty() { bodiesDirty_ = true; }
  DebrisWorld& Debris();
  void Refresh(physics::ColliderProxy& proxy) const;
  void RefreshBody(physics::ColliderProxy& proxy) const;
  std::uint32_t NextVisitStamp() const;
  void OnTransformMoved(std::uint32_t watchId) override;
  void Queue(std::uint32_t id);
  // Brings the moved colliders up to date. Logically const: queries call it, and what it changes is
  // the world's picture of the transforms, not anything a caller set.
  void SyncMoved() const;
  void QueueChangedSettings();
  void Watch(std::uint32_t id);
  void Unwatch(std::uint32_t id);

  Scene& scene_;
  std::vector<physics::ColliderProxy> proxies_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> moved_;  // queued ids, each once
  // The slots of the moving colliders (the ones that start trigger pairs), in slot order.
  mutable std::vector<std::uint32_t> movingIds_;
  void ListMoving(std::uint32_t id, bool moving) const;
  // One grid per layer, made when a collider first files under it: a query walks only the layers it
  // asks for, so a swarm on one layer (the projectiles) costs nothing to the queries that skip it.
  // A collider files under its layer (layer 0 when out of range: no mask finds it anyway).
  std::array<std::unique_ptr<physics::Broadphase>, kLayerCount> grids_;
  std::uint32_t filedLayers_ = 0;  // a bit per layer that has a grid
  physics::Broadphase& GridOf(int layer);
  // Per slot, what every visit reads, packed apart from the proxies: most visits stop here.
  struct GridEntry {
    physics::Aabb bounds;
    std::uint32_t visited = 0;
  };
  mutable std::vector<GridEntry> grid_;
  mutable std::uint32_t visitStamp_ = 0;
  mutable std::vector<float> overlapKeys_;
  std::unique_ptr<physics::TriggerContacts> contacts_;
  std::function<float(float, float)> groundHeight_;
  bool bodiesDirty_ = false;

  std::vector<RigidBody*> bodies_;
  std::unique_ptr<DebrisWorld> debris_;
  vec3 gravity_{0.f, -9.81f, 0.f};
  float debrisGroundY_ = 0.f;
};

}  // namespace engine
