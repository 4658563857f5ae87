/*
 * Keeps a table from decoration name to a function that adds the primitive parts under a root
 * object. A template looks its name up once, when it is requested, and holds on to the function it
 * found; running the template creates the root and lets that function fill it.
 */
#include "content/templates/Decorations.h"

#include <functional>
#include <map>

#include "content/templates/TemplateShapes.h"
#include "content/templates/WorldMaterials.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"

namespace content {
namespace {

using engine::vec3;
using engine::vec4;

using Builder = std::function<void(engine::Scene&, engine::SceneObject*)>;

// Built on first use and not changed afterwards, so references to its entries stay valid; the
// templates rely on this.
const std::map<std::string, Builder>& Builders() {
  static const std::map<std::string, Builder> builders{
      {"tree",
       [](engine::Scene& s, engine::SceneObject* root) {
         // The default cylinder is two units high, so a y scale of 0.8 gives a 1.6 m trunk, and
         // centring it at 0.8 stands its foot on the ground. The pine and the lamp post follow the
         // same rule: y scale equals centre height.
         AddPart(s, root, engine::Shape::Cylinder, {0, 0.8f, 0}, {0.35f, 0.8f, 0.35f}, WorldMaterial(WorldPart::Trunk));
         AddPart(s, root, engine::Shape::Sphere, {0, 2.2f, 0}, {1.8f, 1.8f, 1.8f}, WorldMaterial(WorldPart::Foliage));
       }},
      {"pine",
       [](engine::Scene& s, engine::SceneObject* root) {
         AddPart(s, root, engine::Shape::Cylinder, {0, 0.5f, 0}, {0.3f, 0.5f, 0.3f}, WorldMaterial(WorldPart::Trunk));
         AddPart(s, root, engine::Shape::Capsule, {0, 2.f, 0}, {1.3f, 1.2f, 1.3f}, WorldMaterial(WorldPart::FoliageAlt));
       }},
      {"rock",
       [](engine::Scene& s, engine::SceneObject* root) {
         AddPart(s, root, engine::Shape::Sphere, {0, 0.3f, 0}, {1.2f, 0.7f, 0.9f}, WorldMaterial(WorldPart::Stone));
       }},
      {"bush",
       [](engine::Scene& s, engine::SceneObject* root) {
         AddPart(s, root, engine::Shape::Sphere, {0, 0.4f, 0}, {1.f, 0.8f, 1.f}, WorldMaterial(WorldPart::Foliage));
         AddPart(s, root, engine::Shape::Sphere, {0.5f, 0.3f, 0.2f}, {0.7f, 0.6f, 0.7f}, WorldMaterial(WorldPart::FoliageAlt));
       }},
      {"lamp",
       [](engine::Scene& s, engine::SceneObject* root) {
         // The lamp passes plain colours instead of world materials, so a theme's change to those
         // materials doesn't reach it.
         AddPart(s, root, engine::Shape::Cylinder, {0, 1.5f, 0}, {0.12f, 1.5f, 0.12f}, {0.25f, 0.25f, 0.3f, 1});
         AddPart(s, root, engine::Shape::Sphere, {0, 3.1f, 0}, {0.45f, 0.45f, 0.45f}, {1.f, 0.95f, 0.7f, 1});
       }},
  };
  return builders;
}

}  // namespace

engine::ObjectTemplate DecorationTemplate(const std::string& name) {
  auto it = Builders().find(name);
  if (it == Builders().end()) return {name, {}};
  const Builder& build = it->second;
  // The name is copied because the template can outlive the argument; the function is held by
  // reference, since the table lasts as long as the program.
  return {name, [name, &build](engine::Scene& scene, engine::SceneObject* parent) {
            auto* root = scene.CreateObject(name, parent);
            build(scene, root);
            return root;
          }};
}

// Names come out in the map's sorted order, not the order written above: bush, lamp, pine, rock,
// tree.
std::vector<std::string> DecorationNames() {
  std::vector<std::string> names;
  for (const auto& [name, _] : Builders()) names.push_back(name);
  return names;
}

}  // namespace content
