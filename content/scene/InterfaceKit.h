#pragma once
// InterfaceKit: the building blocks the interface's panels are made of, in canvas units of the
// portrait reference column (1080 x 1920, y up, the parent's centre at 0, 0): panels with their
// group, rounded boxes, labels, buttons that squash while pressed and on/off switches. One palette
// keeps the screens alike.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"

namespace content::kit {

inline constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kInk{0.12f, 0.13f, 0.2f, 1.f};
inline constexpr glm::vec4 kGold{1.f, 0.84f, 0.25f, 1.f};
inline constexpr glm::vec4 kGreen{0.22f, 0.74f, 0.33f, 1.f};
inline constexpr glm::vec4 kBlue{0.2f, 0.55f, 0.95f, 1.f};
inline constexpr glm::vec4 kGrey{0.55f, 0.57f, 0.63f, 1.f};
inline constexpr glm::vec4 kDim{0.03f, 0.05f, 0.1f, 0.6f};
inline constexpr glm::vec4 kCard{0.97f, 0.97f, 1.f, 1.f};

// A rect filling its parent with a UIGroup: the root of a panel, a stage or a popup.
engine::ui::UIRect* Panel(engine::ui::UIRect& parent, const std::string& name);
// A rect of `size` at `position` (its centre) in the parent.
engine::ui::UIRect* Place(engine::ui::UIRect& parent, const std::string& name, glm::vec2 size, glm::vec2 position);
// A box: a rounded, sliced sprite (or `sprite`) tinted `color`. Not a pointer target unless `blocks`.
engine::ui::Image* Box(engine::ui::UIRect& parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                       glm::vec4 color, const char* sprite = "rounded_rect", bool blocks = false);
// What Box does to its image: sprite (sliced when rounded), colour and whether it takes the pointer.
void Dress(engine::ui::Image& image, glm::vec4 color, const char* sprite = "rounded_rect", bool blocks = false);
// A plain image filling the parent (a backdrop); blocks the pointer when `blocks`.
engine::ui::Image* Backdrop(engine::ui::UIRect& parent, glm::vec4 color, bool blocks);
// A one-box label, centred in its rect unless told otherwise.
engine::ui::Text* Label(engine::ui::UIRect& parent, const std::string& name, const std::string& text, glm::vec2 size,
                        glm::vec2 position, float fontSize, glm::vec4 color = kWhite,
                        engine::HorizontalAlign align = engine::HorizontalAlign::Center);

// A soft drop shadow under a label that stands over the game or a busy backdrop.
void AddShadow(engine::ui::Text& label);

struct ButtonParts {
  engine::ui::Button* button = nullptr;
  engine::ui::Image* background = nullptr;
  engine::ui::Text* label = nullptr;
};
// Plain: a squash button that looks the same in every state (for buttons that are never switched
// off, or whose owner shows that itself). Dimming: a squash button that can be switched off; call
// AddDisabledCover once its children are built so the cover lies over all of them.
enum class ButtonKind { Plain, Dimming };
// A rounded button with a centred label that squashes while pressed.
ButtonParts MakeButton(engine::ui::UIRect& parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                       glm::vec4 color, const std::string& text, float fontSize, ButtonKind kind = ButtonKind::Plain);
// The same on an image of the caller's own kind, already dressed on its rect.
ButtonParts MakeButton(engine::ui::Image& background, const std::string& text, float fontSize,
                       ButtonKind kind = ButtonKind::Plain);
// The grey cover of a Dimming button, shown exactly while the button is not interactable.
void AddDisabledCover(const ButtonParts& parts);

// An on/off switch: a green track with its knob right while on, a grey one with its knob left while
// off (two sprites of one image toggle), squashing while pressed.
engine::ui::Toggle* MakeSwitch(engine::ui::UIRect& parent, const std::string& name, glm::vec2 position);

}  // namespace content::kit
