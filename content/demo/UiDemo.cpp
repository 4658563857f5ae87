/*
 * Builds a sample of UI widgets: one canvas carries a panel of texts, images, a button and a
 * toggle, and a second canvas stands in the world with a label. BuildUiDemo opens a build scope,
 * and the two builders then hang their rects under their canvas through AddImage and AddText. The
 * one component defined here listens to the button and rewrites the button's own label, so it
 * depends on both being wired up while the scope is open.
 */
#include "content/demo/UiDemo.h"

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"

namespace content {
namespace {

using namespace engine::ui;
using glm::vec2;
using glm::vec4;

// Returns the rect rather than the image, so that callers can go on to anchor it, stretch it or
// add components to the same object.
UIRect* AddImage(UIRect& parent, const char* name, vec2 position, vec2 size, const char* sprite, vec4 color,
                 ImageType type = ImageType::Simple) {
  UIRect* rect = CreateRect(parent, name, size);
  rect->anchoredPosition = position;
  auto* image = rect->sceneObject().AddComponent<Image>();
  image->SetSprite(sprite);
  image->color = color;
  image->type = type;
  return rect;
}

// The text is stretched over its parent, so the parent's rect alone decides where the text is laid
// out. To move or resize a label, change the parent.
Text* AddText(UIRect& parent, const char* name, const std::string& content, float size, HorizontalAlign align) {
  UIRect* rect = CreateRect(parent, name);
  rect->SetStretch();
  auto* text = rect->sceneObject().AddComponent<Text>();
  text->SetText(content);
  text->fontSize = size;
  text->horizontalAlignment = align;
  text->verticalAlignment = VerticalAlign::Middle;
  return text;
}

// Counts the demo button's clicks into its label.
class ClickCounter final : public engine::Component {
 public:
  // Both pointers must be set before OnCreate runs, since it subscribes through button at once and
  // each click writes through label.
  Button* button = nullptr;
  Text* label = nullptr;
  void OnCreate() override {
    subscription_ = button->onClick.Subscribe([this] {
      ++clicks_;
      label->SetText("Clicked " + std::to_string(clicks_));
    });
  }

 private:
  // The handler captures this, so the subscription is held by the same component whose count and
  // label it uses.
  engine::Subscription subscription_;
  int clicks_ = 0;
};

// Everything below is a child of the panel or of one of its children, so positions are offsets
// within the panel, not on the canvas.
void BuildPanel(UIRect& canvas) {
  UIRect* panel = AddImage(canvas, "Panel", {0, 60}, {980, 760}, "rounded_rect", {0.08f, 0.1f, 0.16f, 0.82f},
                           ImageType::Sliced);
  // Anchors and pivot share the point {0.5, 0}, so the panel is centred across the canvas and
  // keeps its 60 units from that edge whatever the canvas size.
  panel->SetAnchors({0.5f, 0}, {0.5f, 0});
  panel->pivot = {0.5f, 0};
  panel->sceneObject().AddComponent<UIGroup>();

  // A text with colour, underline and an inline coin.
  UIRect* earned = CreateRect(*panel, "Earned", {900, 90});
  earned->anchoredPosition = {0, 300};
  AddText(*earned, "Label", "Earned <color=#FFD23F>1.2k</color> <sprite=0>  <u>Level 3</u>", 64.f,
          HorizontalAlign::Center);

  // A bar filled to half, and a coin filled radially beside it.
  UIRect* bar = AddImage(*panel, "Bar", {-60, 170}, {700, 60}, "rounded_rect", {0.25f, 0.27f, 0.35f, 1}, ImageType::Sliced);
  UIRect* fill = AddImage(*bar, "Fill", {0, 0}, {0, 0}, nullptr, {0.3f, 0.85f, 0.4f, 1});
  fill->SetStretch();
  // On a stretched rect the size is relative to the parent: the 700 by 60 bar leaves a fill of 684
  // by 44, which shows as a border around it. The fill amount of 0.5 then covers 342 of the 684
  // units.
  fill->sizeDelta = {-16, -16};
  auto* fillImage = fill->GetComponent<Image>();
  fillImage->type = ImageType::Filled;
  fillImage->fillMethod = FillMethod::Horizontal;
  fillImage->SetFillAmount(0.5f);
  UIRect* coin = AddImage(*panel, "RadialCoin", {380, 170}, {110, 110}, "coin", vec4(1), ImageType::Filled);
  auto* coinImage = coin->GetComponent<Image>();
  coinImage->fillMethod = FillMethod::Radial360;
  coinImage->fillOrigin = FillOrigin::Top;
  // Three quarters of a full turn, so 270 degrees of the coin are drawn, counted from the top.
  coinImage->SetFillAmount(0.75f);
  // Sparks over the coin, drawn by the UI in the panel's order.
  UIRect* sparks = CreateRect(*coin, "Sparks", {10, 10});
  auto* sparkSystem = sparks->sceneObject().AddComponent<engine::ParticleSystem>();
  sparkSystem->shape = engine::EmitShape::Sphere;
  // At 20 sparks a second, each living 0.6 to 1 second, about 12 to 20 are alive at a time.
  sparkSystem->rateOverTime = 20.f;
  // Speeds and sizes are on the scale of the 110 unit coin: at a steady speed a spark covers from
  // 80 * 0.6 = 48 to 160 * 1 = 160 units in its life.
  sparkSystem->startSpeed = {80.f, 160.f};
  sparkSystem->startSize = {18.f, 30.f};
  sparkSystem->startLifetime = {0.6f, 1.f};
  sparkSystem->colorOverLifetime.colorKeys = {{0.f, {1.f, 0.95f, 0.6f}}, {1.f, {1.f, 0.8f, 0.2f}}};
  sparkSystem->colorOverLifetime.alphaKeys = {{0.f, 1.f}, {1.f, 0.f}};

  // A row of sword icons laid out by a horizontal layout group.
  UIRect* row = CreateRect(*panel, "Swords", {900, 130});
  row->anchoredPosition = {0, 30};
  auto* layout = row->sceneObject().AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 24;
  layout->childAlignment = ChildAlignment::MiddleCenter;
  // The icons are all given position {0, 0} because the layout group places them. Five icons of
  // 120 with four gaps of 24 take 696 of the row's 900 units.
  for (int level = 1; level <= 5; ++level)
    AddImage(*row, "Sword", {0, 0}, {120, 120}, ("sword_" + std::to_string(level)).c_str(), vec4(1));

  // A button that counts its clicks.
  UIRect* buttonRect = AddImage(*panel, "Button", {-200, -190}, {440, 150}, "rounded_rect", {0.2f, 0.55f, 0.95f, 1},
                                ImageType::Sliced);
  auto* button = buttonRect->sceneObject().AddComponent<Button>();
  Text* buttonLabel = AddText(*buttonRect, "Label", "PLAY", 64.f, HorizontalAlign::Center);
  auto* counter = buttonRect->sceneObject().AddComponent<ClickCounter>();
  counter->button = button;
  counter->label = buttonLabel;

  // A toggle with its check mark and label.
  UIRect* toggleRect = AddImage(*panel, "Toggle", {150, -190}, {110, 110}, "circle", {0.25f, 0.27f, 0.35f, 1});
  auto* toggle = toggleRect->sceneObject().AddComponent<Toggle>();
  UIRect* check = AddImage(*toggleRect, "Check", {0, 0}, {70, 70}, "circle", {0.3f, 0.85f, 0.4f, 1});
  // The mark lies over the toggle's circle, so it must not take the pointer itself; the circle
  // beneath it is what gets pressed.
  check->GetComponent<Image>()->raycastTarget = false;
  toggle->graphic = check->GetComponent<Image>();
  toggle->SetIsOnWithoutNotify(true);
  // The label is a child of the panel, not of the toggle, because its text stretches over its
  // parent and the toggle is only 110 units wide.
  UIRect* toggleLabel = CreateRect(*panel, "ToggleLabel", {260, 110});
  toggleLabel->anchoredPosition = {350, -190};
  AddText(*toggleLabel, "Label", "Sound", 56.f, HorizontalAlign::Left);
}

// A label standing over the ring, on a canvas in the world.
void BuildWorldLabel(engine::Scene& scene) {
  UIRect* canvas = CreateCanvas(scene, "Gate Label", CanvasMode::World);
  canvas->sizeDelta = {360, 120};
  canvas->transform().SetPosition({0.f, 3.9f, 10.f});
  // Brings canvas units down to world size: 360 by 120 becomes 3.6 by 1.2 world units, and the
  // text size of 64 becomes 0.64.
  canvas->transform().SetLocalScale(glm::vec3(0.01f));
  UIRect* back = AddImage(*canvas, "Back", {0, 0}, {0, 0}, "rounded_rect", {0.1f, 0.1f, 0.1f, 0.7f}, ImageType::Sliced);
  back->SetStretch();
  AddText(*canvas, "Text", "<color=#7CFF6B>+10</color> POWER", 64.f, HorizontalAlign::Center);
}

}  // namespace

void BuildUiDemo(engine::Scene& scene) {
  // Must stay open until both builders return: BuildPanel adds the ClickCounter first and assigns
  // its button afterwards, and an OnCreate run in between would go through a null pointer.
  engine::Scene::BuildScope build(scene);  // every component is created with its fields set
  UIRect* canvas = CreateCanvas(scene, "Demo Canvas");
  BuildPanel(*canvas);
  BuildWorldLabel(scene);
}

}  // namespace content
