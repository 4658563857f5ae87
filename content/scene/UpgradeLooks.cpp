#include "content/scene/UpgradeLooks.h"

#include "content/scene/InterfaceKit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"

namespace content {

using namespace engine::ui;

engine::Template<game::UpgradeItemWidget> UpgradeItemWidgetTemplate() {
  return {"UpgradeItemWidget", [](engine::Scene&, engine::SceneObject* parent) -> game::UpgradeItemWidget* {
            UIRect* parentRect = parent ? parent->GetComponent<UIRect>() : nullptr;
            if (!parentRect) return nullptr;
            const glm::vec2 size(kUpgradeCardWidth, kUpgradeCardHeight);
            kit::ButtonParts card = kit::MakeButton(*parentRect, "UpgradeItem", size, {0.f, 0.f}, kit::kBlue, "", 0.f,
                                                     kit::ButtonKind::Dimming);
            UIRect* rect = card.background->sceneObject().GetComponent<UIRect>();
            auto* widget = rect->sceneObject().AddComponent<game::UpgradeItemWidget>();
            widget->canvasGroup = rect->sceneObject().AddComponent<UIGroup>();
            widget->layoutElement = rect->sceneObject().AddComponent<LayoutElement>();
            widget->backgroundImage = card.background;

            Image* band = kit::Box(*rect, "PriceBand", {size.x - 16.f, 100.f}, {0.f, -size.y / 2.f + 58.f}, kit::kBlue);
            widget->backgroundSecondaryImage = band;
            widget->priceText = kit::Label(*band->sceneObject().GetComponent<UIRect>(), "Price", "", {size.x - 30.f, 90.f},
                                           {0.f, 0.f}, 54.f);
            Image* inner = kit::Box(*rect, "Inner", {size.x - 32.f, 184.f}, {0.f, 40.f}, kit::kCard);
            widget->innerContentImage = inner;
            UIRect* innerRect = inner->sceneObject().GetComponent<UIRect>();
            widget->titleText = kit::Label(*innerRect, "Title", "", {size.x - 48.f, 64.f}, {0.f, 50.f}, 50.f, kit::kInk);
            Image* icon = kit::Box(*innerRect, "Icon", {84.f, 84.f}, {0.f, -36.f}, kit::kWhite, nullptr);
            icon->preserveAspect = true;
            widget->iconImage = icon;
            Image* badge = kit::Box(*rect, "LevelBadge", {210.f, 60.f}, {0.f, size.y / 2.f - 4.f}, kit::kBlue);
            widget->upgradeLevelImage = badge;
            widget->levelText = kit::Label(*badge->sceneObject().GetComponent<UIRect>(), "Level", "", {200.f, 56.f},
                                           {0.f, 0.f}, 38.f);
            kit::AddDisabledCover(card);  // greys the card while the upgrade cannot be bought
            return widget;
          }};
}

engine::Template<game::UpgradeVisualParticle> UpgradeVisualParticleTemplate() {
  return {"UpgradeVisualParticle", [](engine::Scene& scene, engine::SceneObject* parent) -> game::UpgradeVisualParticle* {
            engine::SceneObject* root = scene.CreateObject("UpgradeVisualParticle", parent);
            auto* sparks = root->AddComponent<engine::ParticleSystem>();
            sparks->looping = false;
            sparks->playOnAwake = false;
            sparks->duration = 0.6f;
            sparks->rateOverTime = 0.f;
            sparks->bursts.push_back({0.f, 40});
            sparks->shape = engine::EmitShape::Sphere;
            sparks->radius = 0.3f;
            sparks->startLifetime = {0.5f, 0.9f};
            sparks->startSpeed = {2.5f, 5.f};
            sparks->startSize = {0.12f, 0.25f};
            sparks->startColor = {0.5f, 0.5f, 1.f, 1.f};
            sparks->gravityModifier = 0.4f;
            sparks->simulationSpace = engine::SimulationSpace::World;
            sparks->endSizeMultiplier = 0.2f;
            // White cores fading into the item's colour: the white key stays white.
            sparks->colorOverLifetime.colorKeys = {{0.f, {1.f, 1.f, 1.f}}, {0.35f, {0.5f, 0.5f, 1.f}}, {1.f, {0.5f, 0.5f, 1.f}}};
            sparks->colorOverLifetime.alphaKeys = {{0.f, 1.f}, {0.8f, 1.f}, {1.f, 0.f}};
            auto* burst = root->AddComponent<game::UpgradeVisualParticle>();
            burst->particles.emplace_back(sparks);
            return burst;
          }};
}

}  // namespace content
