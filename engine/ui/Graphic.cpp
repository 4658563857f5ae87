/*
 * Builds a graphic's mesh on demand, returning the stored one while its rect and inputs are
 * unchanged and no hook takes part.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"

namespace engine::ui {

const UIMesh& Graphic::BuildMesh(const RectArea& rect) {
  bool hooked = static_cast<bool>(meshModifier);
  for (const auto& component : sceneObject().Components())
    if (auto* effect = dynamic_cast<UIMeshEffect*>(component.get()); effect && effect->IsActiveAndEnabled()) hooked = true;
  if (!hooked && builtPlain_ && rect.min == builtRect_.min && rect.max == builtRect_.max && !MeshOutOfDate())
    return mesh_;
  mesh_.Clear();
  PopulateMesh(mesh_, rect);
  if (meshModifier) meshModifier(mesh_);
  for (const auto& component : sceneObject().Components())
    if (auto* effect = dynamic_cast<UIMeshEffect*>(component.get()); effect && effect->IsActiveAndEnabled())
      effect->ModifyMesh(mesh_);
  builtRect_ = rect;
  // A hooked mesh contains the hooks' changes, so once the last hook goes, the next call must
  // still rebuild.
  builtPlain_ = !hooked;
  return mesh_;
}

}  // namespace engine::ui
