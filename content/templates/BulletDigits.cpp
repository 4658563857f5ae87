/*
 * Makes the ten digits and the plus sign, each as one mesh merged from boxes. A digit's string of
 * segment letters is turned into bars one letter at a time, and the merged mesh goes into a
 * template whose spawned objects all share it. The templates are built on the first call, kept in
 * function statics and returned as copies.
 */
#include "content/templates/BulletDigits.h"

#include <array>
#include <string>

#include "content/templates/TemplateShapes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace content {

namespace {

using engine::vec3;

constexpr float kWidth = 0.32f, kHeight = 0.56f, kBar = 0.09f, kDepth = 0.1f;
const engine::vec4 kDigitColor{1.f, 0.86f, 0.15f, 1.f};

// Segments a (top), b (top right), c (bottom right), d (bottom), e (bottom left), f (top left),
// g (middle).
BoxPiece Segment(char s) {
  // Offsets of the bar centres: 0.115 and 0.235, which puts the outer edges at 0.16 and 0.28, half
  // the width and height.
  const float hx = (kWidth - kBar) * 0.5f, hy = (kHeight - kBar) * 0.5f;
  // An upright is 0.325 long, so b, centred at 0.1175, runs from -0.045 to 0.28: it overlaps the
  // middle bar fully and leaves no notch at the corners.
  const vec3 across(kWidth, kBar, kDepth), upright(kBar, kHeight * 0.5f + kBar * 0.5f, kDepth);
  switch (s) {
    case 'a': return {{0.f, hy, 0.f}, across};
    case 'b': return {{hx, hy * 0.5f, 0.f}, upright};
    case 'c': return {{hx, -hy * 0.5f, 0.f}, upright};
    case 'd': return {{0.f, -hy, 0.f}, across};
    case 'e': return {{-hx, -hy * 0.5f, 0.f}, upright};
    case 'f': return {{-hx, hy * 0.5f, 0.f}, upright};
    default: return {{0.f, 0.f, 0.f}, across};
  }
}

// The index is the digit; the order of letters within a string does not change the shape.
const std::array<const char*, 10> kSegments = {"abcdef", "bc", "abged", "abgcd", "fgbc",
                                               "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};

engine::Template<game::Digit> DigitMeshTemplate(std::string name, std::shared_ptr<engine::Mesh> mesh) {
  // The factory holds its own shared pointer, so the mesh lives as long as the template does.
  return {name, [name, mesh](engine::Scene& scene, engine::SceneObject* parent) {
            auto* o = scene.CreateObject(name, parent);
            auto* renderer = o->AddComponent<engine::MeshRenderer>(
                mesh, SharedMaterial(engine::ShaderKind::Lit, kDigitColor));
            auto* digit = o->AddComponent<game::Digit>();
            digit->meshRenderer = renderer;
            return digit;
          }};
}

}  // namespace

std::vector<engine::Template<game::Digit>> DigitTemplates() {
  static const std::vector<engine::Template<game::Digit>> digits = [] {
    std::vector<engine::Template<game::Digit>> out;
    for (int d = 0; d < 10; ++d) {
      std::vector<BoxPiece> pieces;
      for (const char* s = kSegments[static_cast<std::size_t>(d)]; *s; ++s) pieces.push_back(Segment(*s));
      out.push_back(DigitMeshTemplate("Digit" + std::to_string(d), MergedBoxes(pieces)));
    }
    return out;
  }();
  return digits;
}

engine::Template<game::Digit> PlusSymbolTemplate() {
  static const engine::Template<game::Digit> plus = DigitMeshTemplate(
      "DigitPlus", MergedBoxes({{vec3(0.f), {kWidth, kBar, kDepth}}, {vec3(0.f), {kBar, kWidth, kDepth}}}));
  return plus;
}

}  // namespace content
