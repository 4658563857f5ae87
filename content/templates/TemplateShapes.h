#pragma once
// Small builders the game's templates share: a primitive part with a cached shared material (so
// equal parts batch), a mesh merged from boxes (one draw for a many-box shape) and burst particles.
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace engine {
class MeshRenderer;
}

namespace content {

// One material per shader and colour for the whole run.
std::shared_ptr<engine::Material> SharedMaterial(engine::ShaderKind shader, const engine::vec4& color);

// One shared lit material per colour, opaque (alpha ignored).
std::shared_ptr<engine::Material> SharedLitMaterial(const engine::vec4& color);
// A child of `parent` drawing the default-sized `shape`, placed and scaled in the parent's space.
engine::SceneObject* AddPart(engine::Scene& scene, engine::SceneObject* parent, engine::Shape shape,
                             const engine::vec3& position, const engine::vec3& scale, const engine::vec4& color,
                             engine::ShaderKind shader = engine::ShaderKind::Lit);
// The same part drawn with a given (shared) material.
engine::SceneObject* AddPart(engine::Scene& scene, engine::SceneObject* parent, engine::Shape shape,
                             const engine::vec3& position, const engine::vec3& scale,
                             std::shared_ptr<engine::Material> material);

// The same part, opaque and lit, named `name`; answers its renderer.
engine::MeshRenderer* AddShape(engine::Scene& scene, engine::SceneObject* parent, engine::Shape shape,
                               const engine::vec3& position, const engine::vec3& scale, const engine::vec4& color,
                               const char* name = "part");
struct BoxPiece {
  engine::vec3 center;
  engine::vec3 size;
};
std::shared_ptr<engine::Mesh> MergedBoxes(const std::vector<BoxPiece>& boxes);

// A particle system that only emits when told (Emit), in world space, with soft fading sparks.
engine::ParticleSystem* AddBurstParticles(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                                          const engine::vec4& color, float size, float speed, float lifetime);

}  // namespace content
