/*
 * Keeps the marks left by shots in one list and recycles those that have switched themselves off.
 * Leave drops dead entries, then reuses or spawns a mark and plays it. Clear and Count go through
 * Showing, so a mark waiting for reuse keeps its last element's key but no longer counts for it.
 */
#include "game/elements/BulletDecals.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace game {

using engine::vec3;

bool BulletDecalPool::Showing(const Mark& mark) {
  const engine::ParticleSystem* system = mark.system.Get();
  return system && system->sceneObject().ActiveSelf() && !system->sceneObject().IsBeingDestroyed();
}

engine::ParticleSystem* BulletDecalPool::Leave(const void* element,
                                               const engine::Template<engine::ParticleSystem>& decalTemplate,
                                               engine::SceneObject* parent, const engine::vec2& minMaxScale,
                                               const engine::Transform& elementFrame, const vec3& hitPoint) {
  if (!decalTemplate) return nullptr;
  const engine::quat turn = elementFrame.Rotation();
  const vec3 normal = turn * vec3(0.f, 0.f, -1.f);
  // Takes off the part of the offset along the normal. For an unturned element at z 10 and a hit
  // at z 9.4 the dot is 0.6, and the point moves back to z 10.
  const vec3 onPlane = hitPoint - glm::dot(hitPoint - elementFrame.Position(), normal) * normal;
  const engine::quat facing = engine::LookRotation(normal, turn * vec3(0.f, 1.f, 0.f));
  // Marks destroyed by something else (their parent went) leave the list.
  std::erase_if(_marks, [](const Mark& m) { return !m.system || m.system->sceneObject().IsBeingDestroyed(); });
  Mark* reused = nullptr;
  // The parent must match because a reused mark is moved but never reparented.
  for (Mark& m : _marks)
    if (!m.system->sceneObject().ActiveSelf() && m.system->sceneObject().Parent() == parent) {
      reused = &m;
      break;
    }
  engine::ParticleSystem* mark = nullptr;
  if (reused) {
    mark = reused->system.Get();
    // Without the new key, Clear and Count would still assign the mark to its former element.
    reused->element = element;
    mark->transform().SetPositionAndRotation(onPlane, facing);
    mark->sceneObject().SetActive(true);
  } else {
    mark = engine::Spawn(decalTemplate, parent, onPlane, facing);
    if (!mark) return nullptr;
    _marks.push_back({mark, element});
  }
  const float lo = std::min(minMaxScale.x, minMaxScale.y);
  const float hi = std::max(minMaxScale.x, minMaxScale.y);
  mark->transform().SetLocalScale(vec3(engine::Random::Global().Range(lo, hi)));
  // Switching off instead of being destroyed is what makes the mark available to the search above.
  mark->stopAction = engine::StopAction::Disable;
  mark->Play(true);
  return mark;
}

void BulletDecalPool::Clear(const void* element) {
  for (const Mark& m : _marks)
    if (m.element == element && Showing(m)) {
      m.system->Stop(true);
      m.system->Clear(true);
    }
}

std::size_t BulletDecalPool::Count(const void* element) const {
  return static_cast<std::size_t>(
      std::count_if(_marks.begin(), _marks.end(), [element](const Mark& m) { return m.element == element && Showing(m); }));
}

}  // namespace game
