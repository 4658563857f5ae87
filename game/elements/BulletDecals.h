#pragma once
// BulletDecals: the bullet marks a level manager leaves where shots hit its elements (math gates,
// sword gates). Each manager keeps its own record of the marks per element.
//
// - LeaveBulletDecal: a copy of `decalTemplate` under `parent`, on the plane through
//   `elementPosition` whose normal is world back, at the point of it nearest `hitPoint`, looking
//   along that normal; a uniform scale drawn from the range (x, y in either order); it destroys
//   itself when it stops, and plays with its children. Null when there is no template.
// - ClearBulletDecals: stops and clears every mark that still exists (so each destroys itself).
// - CountBulletDecals: the marks that still exist.
#include <cstddef>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"

namespace game {

using BulletDecalList = std::vector<engine::Ref<engine::ParticleSystem>>;

engine::ParticleSystem* LeaveBulletDecal(const engine::Template<engine::ParticleSystem>& decalTemplate,
                                         engine::SceneObject* parent, const engine::vec2& minMaxScale,
                                         const engine::vec3& elementPosition, const engine::vec3& hitPoint);
void ClearBulletDecals(const BulletDecalList& marks);
std::size_t CountBulletDecals(const BulletDecalList& marks);

}  // namespace game
