#include "content/templates/Swords.h"

#include <string>

#include "content/templates/TemplateShapes.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/elements/swords/SwordManager.h"
#include "game/player/guns/GunDataVisualInfo.h"

namespace content {

namespace {

using engine::vec3;
using engine::vec4;

struct SwordLook {
  const char* name;
  vec4 blade;
  vec4 guard;
  float bladeLength;
  float bladeWidth;
  game::Skills skill;
};

// The order is the level order, and a row's place also picks its icon, so inserting a row shifts
// the levels and icons after it. The table must stay static, since the templates point into it.
const SwordLook kLooks[] = {
    {"SteelSword", {0.82f, 0.9f, 1.f, 1.f}, {0.35f, 0.45f, 0.85f, 1.f}, 1.0f, 0.12f, game::Skills::None},
    {"EnergySword", {0.25f, 1.f, 0.55f, 1.f}, {0.1f, 0.5f, 0.3f, 1.f}, 1.15f, 0.14f, game::Skills::DoubleShoot},
    {"CrystalSword", {1.f, 0.3f, 0.95f, 1.f}, {1.f, 0.78f, 0.15f, 1.f}, 1.3f, 0.17f, game::Skills::TripleShoot},
};

engine::Text3D* AddBadgeText(engine::Scene& scene, engine::SceneObject* parent, const vec3& at, const vec4& color,
                             float fontSize) {
  auto* o = scene.CreateObject("BadgeText", parent);
  o->transform().SetLocalPosition(at);
  auto* text = o->AddComponent<engine::Text3D>();
  text->fontSize = fontSize;
  text->color = color;
  text->faceCamera = true;
  return text;
}

// The factory holds a pointer into kLooks, not a copy of the look: small enough for the function
// to keep inline, so the gun data that carries this template copies without allocating.
engine::Template<game::GunDataVisual> SwordTemplate(const SwordLook& chosen, engine::ui::SpriteId icon) {
  engine::Template<game::GunDataVisual> tmpl{
      chosen.name, [entry = &chosen, icon](engine::Scene& scene, engine::SceneObject* parent) {
        const SwordLook& look = *entry;
        auto* root = scene.CreateObject(look.name, parent);
        const float l = look.bladeLength, w = look.bladeWidth;
        // Blade (glowing), a darker spine, the guard, the grip and the pommel.
        AddPart(scene, root, engine::Shape::Box, {0.f, 0.12f + l * 0.5f, 0.f}, {w, l, 0.035f}, look.blade,
                engine::ShaderKind::Unlit);
        AddPart(scene, root, engine::Shape::Box, {0.f, 0.12f + l + w * 0.2f, 0.f}, {w * 0.7f, w * 0.7f, 0.03f},
                look.blade, engine::ShaderKind::Unlit)
            ->transform()
            .SetLocalEulerAngles({0.f, 0.f, 45.f});
        AddPart(scene, root, engine::Shape::Box, {0.f, 0.1f, 0.f}, {w * 3.f, 0.06f, 0.08f}, look.guard);
        AddPart(scene, root, engine::Shape::Cylinder, {0.f, -0.04f, 0.f}, {0.06f, 0.11f, 0.06f},
                {0.3f, 0.18f, 0.1f, 1.f});
        AddPart(scene, root, engine::Shape::Sphere, {0.f, -0.17f, 0.f}, vec3(0.09f), look.guard);

        auto* sword = root->AddComponent<game::GunDataVisual>();
        sword->skill = look.skill;
        sword->visualIcon = icon;
        // The badge shows only in the queue, where the sword lies on its side: its frame undoes the
        // queue's turn, so its numbers stand upright beside the pommel, clear of the blades (on the
        // blade they sat under the sword's own meshes and under the next sword's).
        auto* badge = scene.CreateObject("Badge", root);
        badge->transform().SetLocalRotation(glm::inverse(game::SwordManager::INACTIVE_LOCAL_ROT()));
        sword->badgeObject = badge;
        sword->badgeDeflectText = AddBadgeText(scene, badge, {0.5f, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, 4.f);
        sword->badgeDamageText = AddBadgeText(scene, badge, {0.95f, 0.f, 0.f}, {1.f, 0.8f, 0.2f, 1.f}, 3.5f);
        return sword;
      }};
  return tmpl;
}

}  // namespace

std::vector<engine::Template<game::GunDataVisual>> SwordTemplates() {
  std::vector<engine::Template<game::GunDataVisual>> out;
  int level = 0;
  for (const SwordLook& look : kLooks) {
    // Icon names count from 1, so level 0 looks for "sword_1". The lookup happens here and not on
    // spawn, so the templates keep the id found now.
    const engine::ui::SpriteId icon = engine::ui::SpriteAtlas::Default().Find("sword_" + std::to_string(level + 1));
    engine::Template<game::GunDataVisual> tmpl = SwordTemplate(look, icon);
    // Set before the move below, which hands the finished template to the list.
    tmpl.data = engine::TemplateData::Of(game::GunDataVisualInfo{icon, look.skill});
    out.push_back(std::move(tmpl));
    ++level;
  }
  return out;
}

void ApplySwordQueueLayout(game::SwordManager& swordManager) {
  // The queue hangs close beside the runner's left side: it lies along the world's back, so on a
  // bend a long queue behind the runner would swing out of the picture.
  swordManager.distanceBetweensSwords = 0.42f;
  swordManager.startZOffset = 0.25f;
  swordManager.startXOffset = -0.8f;
  swordManager.heightOffset = 1.f;
  swordManager.inactiveSwordLocalScale = 0.6f;
}

}  // namespace content
