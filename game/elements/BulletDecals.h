#pragma once
// BulletDecals: the bullet marks a level manager leaves where shots hit its elements (math gates,
// sword gates). Each manager keeps its marks in its own BulletDecalPool, each mark with the element
// it was left on.
//
// - Leave: a mark of `decalTemplate` under `parent`, on the element's face: the plane through the
//   element's position whose normal is the element's own back (its local -z, so a gate turned with
//   its road piece is marked on its face, not beside it), at the point of it nearest `hitPoint`,
//   looking along that normal with the element's up; a
//   uniform scale drawn from the range (x, y in either order); it plays with its children and turns
//   itself off when it stops. A mark that has turned off is used again before a new one is made, so
//   a steady rain of hits makes no new objects. Null when there is no template.
// - Clear(element): stops and clears every mark still showing on that element (each turns off).
// - Count(element): the marks still showing on that element.
#include <cstddef>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace game {

class BulletDecalPool {
 public:
  engine::ParticleSystem* Leave(const void* element, const engine::Template<engine::ParticleSystem>& decalTemplate,
                                engine::SceneObject* parent, const engine::vec2& minMaxScale,
                                const engine::Transform& elementFrame, const engine::vec3& hitPoint);
  void Clear(const void* element);
  std::size_t Count(const void* element) const;
  void Forget() { _marks.clear(); }

 private:
  struct Mark {
    engine::Ref<engine::ParticleSystem> system;
    const void* element = nullptr;  // a key only, never followed
  };
  static bool Showing(const Mark& mark);
  std::vector<Mark> _marks;
};

}  // namespace game
