/*
 * Builds interface pieces by layering small helpers: Place makes a positioned rect, Box adds an
 * image to one, and Dress gives that image its look. Buttons and switches add their behaviour to
 * such an image. The creating helpers return plain pointers to components that belong to their
 * scene objects. Box does not block the pointer by default, so the button and switch boxes made
 * here ask for it.
 */
#include "content/scene/InterfaceKit.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIGroup.h"
#include "game/ui/ImageToggle.h"
#include "game/ui/SquashButtons.h"
#include "game/ui/graphics/DoubleColorGraphics.h"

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
  Dress(*image, color, sprite, blocks);
  return image;
}

void Dress(Image& image, glm::vec4 color, const char* sprite, bool blocks) {
  image.SetSprite(sprite);
  // The null test comes first because a string_view cannot be made from a null pointer; the view
  // then compares characters, not addresses. Other sprites leave the image's type as it was, so a
  // sliced image dressed again stays sliced.
  if (sprite && std::string_view(sprite) == "rounded_rect") {
    image.type = ImageType::Sliced;
    image.pixelsPerUnitMultiplier = 1.5f;
  }
  image.color = color;
  image.raycastTarget = blocks;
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

void AddShadow(Text& label) {
  auto* shadow = label.sceneObject().AddComponent<game::ShadowDoubleColor>();
  shadow->effectColor = {0.02f, 0.03f, 0.08f, 0.55f};
  // The offset is worked out once from the current font size, so set that first: a size of 72
  // gives 0.07 * 72 = 5.04 units downward.
  shadow->effectDistance = {0.f, -0.07f * label.fontSize};
}

ButtonParts MakeButton(UIRect& parent, const std::string& name, glm::vec2 size, glm::vec2 position, glm::vec4 color,
                       const std::string& text, float fontSize, ButtonKind kind) {
  return MakeButton(*Box(parent, name, size, position, color, "rounded_rect", true), text, fontSize, kind);
}

// The image must already take the pointer and have a UIRect of fixed size, as neither is set here.
// The label is a little smaller than the button: 300 by 100 gives 276 by 88. Empty text makes no
// label and leaves parts.label null.
ButtonParts MakeButton(Image& background, const std::string& text, float fontSize, ButtonKind kind) {
  ButtonParts parts;
  parts.background = &background;
  engine::SceneObject& object = background.sceneObject();
  if (kind == ButtonKind::Dimming)
    parts.button = object.AddComponent<game::GenericExtendedButton>();
  else
    parts.button = object.AddComponent<game::GenericButton>();
  parts.button->transition = Transition::None;  // the squash is the whole pressed look
  UIRect* rect = object.GetComponent<UIRect>();
  if (!text.empty())
    parts.label = Label(*rect, "Label", text, rect->sizeDelta - glm::vec2(24.f, 12.f), {0.f, 0.f}, fontSize);
  return parts;
}

// Does nothing for a Plain button, where the cast yields null, or for empty parts. The cover
// copies the button's size at this moment, so settle that size before calling.
void AddDisabledCover(const ButtonParts& parts) {
  auto* button = dynamic_cast<game::GenericExtendedButton*>(parts.button);
  if (!button || !parts.background) return;
  UIRect* rect = parts.background->sceneObject().GetComponent<UIRect>();
  Image* cover = Box(*rect, "DisabledCover", rect->sizeDelta, {0.f, 0.f}, {0.35f, 0.36f, 0.42f, 0.62f});
  cover->raycastTarget = false;
  cover->sceneObject().SetActive(false);  // the button shows it while switched off
  button->deactiveImage = cover;
}

Toggle* MakeSwitch(UIRect& parent, const std::string& name, glm::vec2 position) {
  // The track starts with the off picture and blocks the pointer so that the toggle on it receives
  // presses; the on picture is handed over separately as selectedSprite.
  Image* track = Box(parent, name, {200.f, 96.f}, position, kWhite, "switch_off", true);
  auto* toggle = track->sceneObject().AddComponent<game::ImageToggle>();
  toggle->transition = Transition::None;
  toggle->selectedSprite = SpriteAtlas::Default().Find("switch_on");
  return toggle;
}

}  // namespace content::kit
