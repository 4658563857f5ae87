#pragma once
// A bare scene for the HUD widget tests: the UI system over a 540x960 window (canvas scale 0.5,
// centre at pixel (270, 480)), one screen canvas and scripted pointer input.
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "tests/support/SceneFixture.h"

namespace widget_testing {

class WidgetFixture : public testing_support::SceneFixture {
 protected:
  static constexpr glm::vec2 kCentre{270.f, 480.f};

  WidgetFixture() {
    ui = &engine::ui::UISystem::Install(scene);
    ui->SetWindowSizeOverride(glm::vec2(540.f, 960.f));
    canvas = engine::ui::CreateCanvas(scene, "Canvas");
    input = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
  }

  // A 200x200 element at the canvas centre with an image and a T.
  template <typename T> T* AddAtCentre(const std::string& name) {
    engine::ui::UIRect* rect = engine::ui::CreateRect(*canvas, name, glm::vec2(200.f));
    rect->sceneObject().AddComponent<engine::ui::Image>();
    return rect->sceneObject().AddComponent<T>();
  }
  long long NextFrame() const { return engine::Time::FrameCount() + 1; }

  engine::ui::UISystem* ui = nullptr;
  engine::ui::UIRect* canvas = nullptr;
  engine::ScriptedInput* input = nullptr;
};

}  // namespace widget_testing
