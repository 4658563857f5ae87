#include "game/player/ProjectileSweep.h"

#include <algorithm>
#include <array>

#include "engine/physics/Physics.h"

namespace game {

namespace {
// Enough for a projectile that starts inside a shooter standing in a crowd; when more touch, the
// nearest are kept (the query's own order).
constexpr int kMaxStartOverlaps = 8;
constexpr int kMaxCandidates = 32;
constexpr float kMinStep = 1e-6f;
}  // namespace

std::optional<engine::RaycastHit> SweepProjectileStep(const engine::vec3& from, const engine::vec3& to, float radius,
                                                      std::uint32_t layerMask) {
  const engine::vec3 delta = to - from;
  const float length = glm::length(delta);
  if (!(length > kMinStep)) return std::nullopt;
  const engine::vec3 direction = delta / length;
  auto hit = engine::Physics::SphereCast(from, radius, direction, length, layerMask, engine::QueryTriggers::Collide);
  if (!hit || hit->distance > 0.f) return hit;

  // The sphere starts touching something: sweep again without what it touches now.
  std::array<engine::Collider*, kMaxStartOverlaps> inside{};
  const int insideCount = engine::Physics::OverlapSphere(from, radius, inside, layerMask);
  std::array<engine::Collider*, kMaxCandidates> near{};
  const int nearCount = engine::Physics::OverlapSphere(from + delta * 0.5f, length * 0.5f + radius, near, layerMask);
  const auto insideEnd = inside.begin() + insideCount;
  std::optional<engine::RaycastHit> best;
  for (int i = 0; i < nearCount; ++i) {
    engine::Collider* candidate = near[static_cast<std::size_t>(i)];
    if (std::find(inside.begin(), insideEnd, candidate) != insideEnd) continue;
    const auto shapeHit =
        engine::physics::SweepSphere(candidate->ComputeWorldShape(), from, radius, direction, length);
    if (shapeHit && (!best || shapeHit->distance < best->distance))
      best = engine::RaycastHit{candidate, shapeHit->point, shapeHit->normal, shapeHit->distance};
  }
  return best;
}

}  // namespace game
