#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"

namespace engine::ui {

const UIMesh& Graphic::BuildMesh(const RectArea& rect) {
  mesh_.Clear();
  PopulateMesh(mesh_, rect);
  if (meshModifier) meshModifier(mesh_);
  for (const auto& component : sceneObject().Components())
    if (auto* effect = dynamic_cast<UIMeshEffect*>(component.get()); effect && effect->IsActiveAndEnabled())
      effect->ModifyMesh(mesh_);
  return mesh_;
}

}  // namespace engine::ui
