#pragma once
// Graphic: the base of everything the UI draws (Image, Text). Needs a UIRect on its object.
//
// Each frame the UI system asks every visible graphic for its mesh: PopulateMesh fills it in the
// rect's local units, then `meshModifier` (if set) and every enabled UIMeshEffect on the same object
// (in their order on the object) may change it. The system then maps it to the canvas and multiplies
// vertex alpha by the alpha of the UIGroups above.
//
// raycastTarget: whether the graphic takes part in pointer hits (and so in blocking and in
// "pointer over UI").
// material: drawn with the two-colour map (_DoubleColorMap; the vertices' second colour, color2,
// shows where the map is red) and the moving shine (_ShineLocation, 0..1 across the graphic) of the
// material, as meshes are. A graphic with a material draws in a call of its own.
#include <functional>
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  glm::vec4 color{1.f};
  bool raycastTarget = true;
  std::function<void(UIMesh&)> meshModifier;
  std::shared_ptr<Material> material;

  const glm::vec4& Color() const { return color; }
  void SetColor(const glm::vec4& c) { color = c; }
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  // A colour multiplied in when drawing, kept apart from `color` so that button transitions and
  // toggles never fight colour tweens.
  const glm::vec4& Tint() const { return tint_; }
  void SetTint(const glm::vec4& tint) { tint_ = tint; }

  // Builds the mesh for `rect` (populate, then hooks) and returns it. A graphic whose mesh inputs
  // have not changed since the last build (MeshOutOfDate false, same rect, no mesh hooks) keeps it.
  const UIMesh& BuildMesh(const RectArea& rect);
  const UIMesh& Mesh() const { return mesh_; }
  // The part of its texture the graphic shows (uv min x, y, max x, y), over which a material's
  // map and shine are spread.
  virtual glm::vec4 MaterialUvRect() const { return {0.f, 0.f, 1.f, 1.f}; }

 protected:
  virtual void PopulateMesh(UIMesh& mesh, const RectArea& rect) = 0;
  // Whether what PopulateMesh reads changed since it last ran; by default always.
  virtual bool MeshOutOfDate() const { return true; }

 private:
  UIMesh mesh_;
  RectArea builtRect_;
  bool builtPlain_ = false;  // the last build ran without hooks, so it can be kept
  glm::vec4 tint_{1.f};
};

// A component that changes the mesh of the graphic on its object (shadows, second colours).
class UIMeshEffect : public Component {
 public:
  virtual void ModifyMesh(UIMesh& mesh) = 0;
};

}  // namespace engine::ui
