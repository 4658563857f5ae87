/*
 * Builds scene objects out of primitive shapes, with materials drawn from a cache that lives as
 * long as the process. The colour form of AddPart looks its material up and hands over to the
 * material form, which creates the object; AddShape takes the same path and then renames the
 * result. Since equal colours share one material object, changing a material obtained here changes
 * every part that uses it.
 */
#include "content/templates/TemplateShapes.h"

#include <map>
#include <tuple>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace content {

// The key compares exact floats, so reds of 0.5 and 0.501 give two materials. The static map holds
// a reference to each one, so a material outlives the parts drawn with it.
std::shared_ptr<engine::Material> SharedMaterial(engine::ShaderKind shader, const engine::vec4& color) {
  static std::map<std::tuple<int, float, float, float, float>, std::shared_ptr<engine::Material>> cache;
  // A first request inserts an empty pointer, and the reference lets the next line fill that same
  // slot.
  auto& m = cache[{static_cast<int>(shader), color.r, color.g, color.b, color.a}];
  if (!m) m = engine::Material::Create(shader, color);
  return m;
}

engine::SceneObject* AddPart(engine::Scene& scene, engine::SceneObject* parent, engine::Shape shape,
                             const engine::vec3& position, const engine::vec3& scale, const engine::vec4& color,
                             engine::ShaderKind shader) {
  return AddPart(scene, parent, shape, position, scale, SharedMaterial(shader, color));
}

engine::SceneObject* AddPart(engine::Scene& scene, engine::SceneObject* parent, engine::Shape shape,
                             const engine::vec3& position, const engine::vec3& scale,
                             std::shared_ptr<engine::Material> material) {
  auto* o = scene.CreateObject("part", parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalScale(scale);
  o->AddComponent<engine::MeshRenderer>(engine::SharedMesh(shape), std::move(material));
  return o;
}

std::shared_ptr<engine::Material> SharedLitMaterial(const engine::vec4& color) {
  return SharedMaterial(engine::ShaderKind::Lit, engine::vec4(engine::vec3(color), 1.f));
}

engine::MeshRenderer* AddShape(engine::Scene& scene, engine::SceneObject* parent, engine::Shape shape,
                               const engine::vec3& position, const engine::vec3& scale, const engine::vec4& color,
                               const char* name) {
  // Forcing alpha to 1 happens before the cache lookup: {1, 0, 0, 0.3} and {1, 0, 0, 1} end up
  // with the same material.
  engine::SceneObject* o = AddPart(scene, parent, shape, position, scale, engine::vec4(engine::vec3(color), 1.f));
  o->SetName(name);
  return o->GetComponent<engine::MeshRenderer>();
}

// The pieces are moved but not turned or joined, so faces hidden between touching boxes stay in
// the mesh.
std::shared_ptr<engine::Mesh> MergedBoxes(const std::vector<BoxPiece>& boxes) {
  engine::MeshData merged;
  for (const BoxPiece& piece : boxes) {
    const engine::MeshData box = engine::MakeBox(piece.size);
    // Each box numbers its vertices from 0, so its indices are shifted by the count already
    // merged. If the first box has 24 vertices, index 3 of the second becomes 27. This has to be
    // read before the positions below are appended.
    const auto base = static_cast<std::uint32_t>(merged.positions.size());
    for (const auto& p : box.positions) merged.positions.push_back(p + piece.center);
    merged.normals.insert(merged.normals.end(), box.normals.begin(), box.normals.end());
    merged.uvs.insert(merged.uvs.end(), box.uvs.begin(), box.uvs.end());
    for (std::uint32_t i : box.indices) merged.indices.push_back(base + i);
  }
  return engine::Mesh::Create(std::move(merged));
}

engine::ParticleSystem* AddBurstParticles(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                                          const engine::vec4& color, float size, float speed, float lifetime) {
  auto* o = scene.CreateObject(name, parent);
  auto* particles = o->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  particles->looping = false;
  particles->rateOverTime = 0.f;
  particles->simulationSpace = engine::SimulationSpace::World;
  particles->shape = engine::EmitShape::Sphere;
  particles->startColor = color;
  // Sizes and speeds are given as a range whose top is the argument: a size of 0.5 yields sparks
  // from 0.3 to 0.5.
  particles->startSize = {size * 0.6f, size};
  particles->startSpeed = {speed * 0.5f, speed};
  particles->startLifetime = {lifetime * 0.6f, lifetime};
  particles->endSizeMultiplier = 0.2f;
  particles->colorOverLifetime.alphaKeys = {{0.f, 1.f}, {1.f, 0.f}};
  particles->maxParticles = 200;
  return particles;
}

}  // namespace content
