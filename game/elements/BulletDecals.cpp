#include "game/elements/BulletDecals.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace game {

using engine::vec3;

engine::ParticleSystem* LeaveBulletDecal(const engine::Template<engine::ParticleSystem>& decalTemplate,
                                         engine::SceneObject* parent, const engine::vec2& minMaxScale,
                                         const vec3& elementPosition, const vec3& hitPoint) {
  if (!decalTemplate) return nullptr;
  const vec3 normal(0.f, 0.f, -1.f);
  const vec3 onPlane = hitPoint - glm::dot(hitPoint - elementPosition, normal) * normal;
  engine::ParticleSystem* mark =
      engine::Spawn(decalTemplate, parent, onPlane, engine::LookRotation(normal, vec3(0.f, 1.f, 0.f)));
  if (!mark) return nullptr;
  const float lo = std::min(minMaxScale.x, minMaxScale.y);
  const float hi = std::max(minMaxScale.x, minMaxScale.y);
  mark->transform().SetLocalScale(vec3(engine::Random::Global().Range(lo, hi)));
  mark->stopAction = engine::StopAction::Destroy;
  mark->Play(true);
  return mark;
}

void ClearBulletDecals(const BulletDecalList& marks) {
  for (const auto& mark : marks)
    if (mark) {
      mark->Stop(true);
      mark->Clear(true);
    }
}

std::size_t CountBulletDecals(const BulletDecalList& marks) {
  return static_cast<std::size_t>(
      std::count_if(marks.begin(), marks.end(), [](const auto& mark) { return static_cast<bool>(mark); }));
}

}  // namespace game
