#include "content/scene/UpgradeLooks.h"

#include "content/scene/InterfaceKit.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"

namespace content {

using namespace engine::ui;

namespace {

constexpr float kBandTop = 108.f;   // canvas units from the card's bottom edge
constexpr float kCardBorder = 36.f;  // the rounded sprite's border (24 pixels) at the kit's 1.5 units a pixel

// The card's two-colour map: red (the second colour) below the band's top. The map is laid across
// the sprite, not the card, so the line is placed where the sliced sprite puts that height: inside
// the centre slice, which holds the sprite's rows from 24/64 to 40/64 stretched over the card's
// height less both borders. Rows run top down.
engine::ImageRGBA BandMask() {
  constexpr int kRows = 512;
  const float fromBottom = 24.f / 64.f + (kBandTop - kCardBorder) / (kUpgradeCardHeight - 2.f * kCardBorder) * (16.f / 64.f);
  engine::ImageRGBA image(1, kRows);
  for (int y = 0; y < kRows; ++y) {
    std::uint8_t* p = image.At(0, y);
    p[0] = (static_cast<float>(y) + 0.5f) / kRows > 1.f - fromBottom ? 255 : 0;
    p[1] = p[2] = 0;
    p[3] = 255;
  }
  return image;
}

// One material per installed renderer (a new renderer starts without the old one's textures).
std::shared_ptr<engine::Material> CardMaterial() {
  static std::shared_ptr<engine::Material> material;
  static std::uint64_t epoch = 0;
  if (!material || epoch != engine::Renderer::Epoch()) {
    material = engine::Material::Create(engine::ShaderKind::Transparent);
    material->SetTexture(engine::property::kDoubleColorMap, engine::Renderer::Current().CreateTexture(BandMask(), true));
    epoch = engine::Renderer::Epoch();
  }
  return material;
}

}  // namespace

engine::Template<game::UpgradeItemWidget> UpgradeItemWidgetTemplate() {
  return {"UpgradeItemWidget", [](engine::Scene&, engine::SceneObject* parent) -> game::UpgradeItemWidget* {
            UIRect* parentRect = parent ? parent->GetComponent<UIRect>() : nullptr;
            if (!parentRect) return nullptr;
            const glm::vec2 size(kUpgradeCardWidth, kUpgradeCardHeight);
            UIRect* rect = kit::Place(*parentRect, "UpgradeItem", size, {0.f, 0.f});
            auto* background = rect->sceneObject().AddComponent<game::ImageDoubleColor>();
            kit::Dress(*background, kit::kBlue, "rounded_rect", true);
            background->material = CardMaterial();
            kit::ButtonParts card = kit::MakeButton(*background, "", 0.f, kit::ButtonKind::Dimming);
            auto* widget = rect->sceneObject().AddComponent<game::UpgradeItemWidget>();
            widget->canvasGroup = rect->sceneObject().AddComponent<UIGroup>();
            widget->layoutElement = rect->sceneObject().AddComponent<LayoutElement>();
            widget->backgroundImage = background;

            widget->priceText = kit::Label(*rect, "Price", "", {size.x - 30.f, 90.f},
                                           {0.f, -size.y / 2.f + kBandTop / 2.f + 4.f}, 54.f);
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
