#pragma once
// Shared pieces of the UI tests: a scene with the UI system and one screen canvas at a fixed window
// size, element builders, and pointer samples for driving the pointer routing directly.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "tests/support/SceneFixture.h"

namespace ui_test {

class UiFixture : public testing_support::SceneFixture {
 protected:
  // A 540x960 window: canvas scale 0.5, canvas 1080x1920 units, centre at pixel (270, 480).
  UiFixture();

  // An element under `parent` (the canvas when null) anchored at the centre with an Image.
  engine::ui::Image* AddImage(const std::string& name, glm::vec2 position, glm::vec2 size,
                              engine::ui::UIRect* parent = nullptr, glm::vec4 color = glm::vec4(1.f));
  engine::ui::Button* AddButton(const std::string& name, glm::vec2 position, glm::vec2 size,
                                engine::ui::UIRect* parent = nullptr);
  // A press and a release at window pixels, through the routing, one frame each.
  void Press(glm::vec2 pixel);
  void Release(glm::vec2 pixel);
  void Hold(glm::vec2 pixel);
  void Click(glm::vec2 pixel) {
    Press(pixel);
    Release(pixel);
  }

  engine::ui::UISystem* ui = nullptr;
  engine::ui::UIRect* canvas = nullptr;
};

engine::ui::UIRect* RectOf(engine::Component* c);

}  // namespace ui_test
