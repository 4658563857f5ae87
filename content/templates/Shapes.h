#pragma once
// Shapes: the building blocks of the code-built looks: shared lit materials by colour and primitive
// parts placed in their parent's space.
#include <memory>

#include "engine/core/MathUtil.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/Scene.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace content {

// One shared lit material per colour (alpha ignored).
std::shared_ptr<engine::Material> SharedLitMaterial(const engine::vec4& color);

// A child of `parent` carrying a primitive shape, at `position` with `scale`.
engine::MeshRenderer* AddShape(engine::Scene& scene, engine::SceneObject* parent, engine::Shape shape,
                               const engine::vec3& position, const engine::vec3& scale, const engine::vec4& color,
                               const char* name = "part");

}  // namespace content
