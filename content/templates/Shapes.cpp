/*
 * Builds looks from primitive meshes: AddShape hangs a named child on the parent and gives it the
 * shared mesh of its shape and a material from SharedLitMaterial, so parts of equal colour use one
 * material object.
 */
#include "content/templates/Shapes.h"

#include <map>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

std::shared_ptr<engine::Material> SharedLitMaterial(const engine::vec4& color) {
  static std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Material>> cache;
  // Indexing makes an empty slot for a new colour, which the next line fills.
  auto& m = cache[{color.r, color.g, color.b}];
  if (!m) m = engine::Material::Create(engine::ShaderKind::Lit, engine::vec4(engine::vec3(color), 1.f));
  return m;
}

engine::MeshRenderer* AddShape(engine::Scene& scene, engine::SceneObject* parent, engine::Shape shape,
                               const engine::vec3& position, const engine::vec3& scale, const engine::vec4& color,
                               const char* name) {
  auto* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalScale(scale);
  return o->AddComponent<engine::MeshRenderer>(engine::SharedMesh(shape), SharedLitMaterial(color));
}

}  // namespace content
