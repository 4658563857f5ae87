#include "content/templates/Decorations.h"

#include <functional>
#include <map>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"

namespace content {
namespace {

using engine::vec3;
using engine::vec4;

std::shared_ptr<engine::Material> SharedLit(const vec4& color) {
  static std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Material>> cache;
  auto& m = cache[{color.r, color.g, color.b}];
  if (!m) m = engine::Material::Create(engine::ShaderKind::Lit, color);
  return m;
}

engine::SceneObject* Part(engine::Scene& scene, engine::SceneObject* parent, engine::Shape shape, const vec3& position,
                          const vec3& scale, const vec4& color) {
  auto* o = scene.CreateObject("part", parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalScale(scale);
  o->AddComponent<engine::MeshRenderer>(engine::SharedMesh(shape), SharedLit(color));
  return o;
}

using Builder = std::function<void(engine::Scene&, engine::SceneObject*)>;

const std::map<std::string, Builder>& Builders() {
  static const std::map<std::string, Builder> builders{
      {"tree",
       [](engine::Scene& s, engine::SceneObject* root) {
         Part(s, root, engine::Shape::Cylinder, {0, 0.8f, 0}, {0.35f, 0.8f, 0.35f}, {0.45f, 0.3f, 0.18f, 1});
         Part(s, root, engine::Shape::Sphere, {0, 2.2f, 0}, {1.8f, 1.8f, 1.8f}, {0.2f, 0.6f, 0.25f, 1});
       }},
      {"pine",
       [](engine::Scene& s, engine::SceneObject* root) {
         Part(s, root, engine::Shape::Cylinder, {0, 0.5f, 0}, {0.3f, 0.5f, 0.3f}, {0.4f, 0.27f, 0.16f, 1});
         Part(s, root, engine::Shape::Capsule, {0, 2.f, 0}, {1.3f, 1.2f, 1.3f}, {0.12f, 0.45f, 0.28f, 1});
       }},
      {"rock",
       [](engine::Scene& s, engine::SceneObject* root) {
         Part(s, root, engine::Shape::Sphere, {0, 0.3f, 0}, {1.2f, 0.7f, 0.9f}, {0.55f, 0.55f, 0.58f, 1});
       }},
      {"bush",
       [](engine::Scene& s, engine::SceneObject* root) {
         Part(s, root, engine::Shape::Sphere, {0, 0.4f, 0}, {1.f, 0.8f, 1.f}, {0.3f, 0.7f, 0.3f, 1});
         Part(s, root, engine::Shape::Sphere, {0.5f, 0.3f, 0.2f}, {0.7f, 0.6f, 0.7f}, {0.35f, 0.75f, 0.32f, 1});
       }},
      {"lamp",
       [](engine::Scene& s, engine::SceneObject* root) {
         Part(s, root, engine::Shape::Cylinder, {0, 1.5f, 0}, {0.12f, 1.5f, 0.12f}, {0.25f, 0.25f, 0.3f, 1});
         Part(s, root, engine::Shape::Sphere, {0, 3.1f, 0}, {0.45f, 0.45f, 0.45f}, {1.f, 0.95f, 0.7f, 1});
       }},
  };
  return builders;
}

}  // namespace

engine::ObjectTemplate DecorationTemplate(const std::string& name) {
  auto it = Builders().find(name);
  if (it == Builders().end()) return {name, {}};
  const Builder& build = it->second;
  return {name, [name, &build](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject(name, parent);
            build(scene, root);
            return root;
          }};
}

std::vector<std::string> DecorationNames() {
  std::vector<std::string> names;
  for (const auto& [name, _] : Builders()) names.push_back(name);
  return names;
}

}  // namespace content
