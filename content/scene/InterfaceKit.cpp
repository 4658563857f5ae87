#include "content/scene/InterfaceKit.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"

namespace content::kit {

using namespace engine::ui;

UIRect* Panel(UIRect& parent, const std::string& name) {
  UIRect* rect = CreateRect(parent, name);
  rect->SetStretch();
  rect->sceneObject().AddComponent<UIGroup>();
  return rect;
}

UIRect* Place(UIRect& parent, const std::string& name, glm::vec2 size, glm::vec2 position) {
  UIRect* rect = CreateRect(parent, name, size);
  rect->anchoredPosition = position;
  return rect;
}

Image* Box(UIRect& parent, const std::string& name, glm::vec2 size, glm::vec2 position, glm::vec4 color,
           const char* sprite, bool blocks) {
  UIRect* rect = Place(parent, name, size, position);
  auto* image = rect->sceneObject().AddComponent<Image>();
  image->SetSprite(sprite);
  if (sprite && std::string_view(sprite) == "rounded_rect") {
    image->type = ImageType::Sliced;
    image->pixelsPerUnitMultiplier = 1.5f;
  }
  image->color = color;
  image->raycastTarget = blocks;
  return image;
}

Image* Backdrop(UIRect& parent, glm::vec4 color, bool blocks) {
  UIRect* rect = CreateRect(parent, "Backdrop");
  rect->SetStretch();
  auto* image = rect->sceneObject().AddComponent<Image>();
  image->color = color;
  image->raycastTarget = blocks;
  return image;
}

Text* Label(UIRect& parent, const std::string& name, const std::string& text, glm::vec2 size, glm::vec2 position,
            float fontSize, glm::vec4 color, engine::HorizontalAlign align) {
  UIRect* rect = Place(parent, name, size, position);
  auto* label = rect->sceneObject().AddComponent<Text>();
  label->fontSize = fontSize;
  label->color = color;
  label->horizontalAlignment = align;
  label->verticalAlignment = engine::VerticalAlign::Middle;
  label->SetText(text);
  return label;
}

namespace {

// The switch's knob sits right while on, left while off (the toggle itself only swaps the tracks).
class SwitchKnob final : public engine::Component {
 public:
  engine::Ref<Toggle> toggle;
  engine::Ref<UIRect> knob;
  void Update() override {
    if (Toggle* t = toggle.Get(); t && knob.Get()) knob->anchoredPosition.x = t->IsOn() ? 50.f : -50.f;
  }
};

// Only the colour: a toggle shows and hides its tracks by the tint's alpha.
void TintTree(engine::SceneObject& root, const glm::vec3& tint) {
  for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true))
    graphic->SetTint(glm::vec4(tint, graphic->Tint().a));
}

}  // namespace

void AddPressedLook(Selectable& selectable) {
  selectable.transition = Transition::None;  // the look below covers every child, not one graphic
  engine::SceneObject* object = &selectable.sceneObject();
  selectable.onTransition = [object](SelectionState state, bool) {
    const bool pressed = state == SelectionState::Pressed;
    object->transform().SetLocalScale(glm::vec3(pressed ? 0.94f : 1.f));
    const glm::vec3 tint = state == SelectionState::Disabled ? glm::vec3(0.62f, 0.62f, 0.66f)
                           : pressed                          ? glm::vec3(0.82f)
                                                              : glm::vec3(1.f);
    TintTree(*object, tint);
  };
}

ButtonParts MakeButton(UIRect& parent, const std::string& name, glm::vec2 size, glm::vec2 position, glm::vec4 color,
                       const std::string& text, float fontSize) {
  ButtonParts parts;
  parts.background = Box(parent, name, size, position, color, "rounded_rect", true);
  UIRect* rect = parts.background->sceneObject().GetComponent<UIRect>();
  parts.button = rect->sceneObject().AddComponent<Button>();
  AddPressedLook(*parts.button);
  if (!text.empty()) parts.label = Label(*rect, "Label", text, size - glm::vec2(24.f, 12.f), {0.f, 0.f}, fontSize);
  return parts;
}

Toggle* MakeSwitch(UIRect& parent, const std::string& name, glm::vec2 position) {
  const glm::vec2 track(200.f, 96.f);
  Image* hit = Box(parent, name, track, position, glm::vec4(1.f, 1.f, 1.f, 0.f), "rounded_rect", true);
  UIRect* rect = hit->sceneObject().GetComponent<UIRect>();
  auto* toggle = rect->sceneObject().AddComponent<Toggle>();
  AddPressedLook(*toggle);
  toggle->graphic = Box(*rect, "On", track, {0.f, 0.f}, kGreen);
  toggle->offGraphic = Box(*rect, "Off", track, {0.f, 0.f}, kGrey);
  auto* knob = rect->sceneObject().AddComponent<SwitchKnob>();
  knob->toggle = toggle;
  knob->knob = Place(*rect, "Knob", {76.f, 76.f}, {0.f, 0.f});
  knob->knob->sceneObject().AddComponent<Image>()->SetSprite("circle");
  knob->knob->sceneObject().GetComponent<Image>()->raycastTarget = false;
  return toggle;
}

}  // namespace content::kit
