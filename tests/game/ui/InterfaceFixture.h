/*
 * Gives interface tests a running main scene together with pointers to its parts. A test calls
 * Build once, after storing any preferences the scene should start from, then drives the game
 * through scripted input and frame steps. The helpers schedule their input for the coming frame
 * and step far enough for it to be handled.
 */
#pragma once
// The main scene as the executable builds it, headless, with scripted input and the interface's
// parts at hand: the panels, the popup, the HUD.
#include <SDL_keycode.h>

#include "content/scene/MainScene.h"
#include "engine/app/Options.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameManager.h"
#include "game/ui/DesktopShortcuts.h"
#include "game/ui/FinishFailPanel.h"
#include "game/ui/FinishSuccessPanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/UIManager.h"
#include "tests/game/GameFixture.h"

namespace ui_testing {

class InterfaceFixture : public game_testing::GameFixture {
 protected:
  // A failed ASSERT leaves only this function and not the calling test, which then goes on with
  // pointers that may be null.
  void Build() {
    ASSERT_TRUE(content::BuildMainScene(scene, engine::AppOptions{}, content::LaunchSettings{}));
    game = scene.FindFirstOfType<game::GameManager>();
    loading = scene.FindFirstOfType<game::LoadingPanel>();
    menu = scene.FindFirstOfType<game::MenuPanel>();
    gameplay = scene.FindFirstOfType<game::GameplayPanel>();
    finish = scene.FindFirstOfType<game::FinishSuccessPanel>();
    fail = scene.FindFirstOfType<game::FinishFailPanel>();
    settings = scene.FindFirstOfType<game::SettingsPopup>();
    shortcuts = scene.FindFirstOfType<game::DesktopShortcuts>();
    ASSERT_TRUE(game && loading && menu && gameplay && finish && fail && settings && shortcuts);
    hud = scene.FindFirstOfType<game::UIManager>()->levelHUD.Get();
    // The input system takes over the source, and the pointer kept here is only borrowed. It is
    // null until Build has run, so no input can be scripted earlier.
    input = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
  }
  // Steps at most the given number of frames and stops as soon as the state is reached. If the
  // game is already there, no frame is run. The state is compared once more at the end, so a
  // change in the very last frame still counts.
  bool StepUntil(game::GameState state, int frames) {
    for (int f = 0; f < frames && game->CurrentGameState() != state; ++f) Step(1);
    return game->CurrentGameState() == state;
  }
  void Key(int keycode) {
    input->KeyTap(engine::Time::FrameCount() + 1, keycode);
    Step(2);
  }
  void Click(engine::ui::Selectable& selectable) {
    auto* rect = selectable.sceneObject().GetComponent<engine::ui::UIRect>();
    // Taps the middle of the control as it is laid out now, so it must already be in its final
    // place.
    input->Tap(engine::Time::FrameCount() + 1, rect->SpaceBounds().Center());
    Step(3);
  }
  // Which of the switched panels are shown: loading, menu, gameplay, finish, fail.
  std::vector<bool> Shown() const {
    // The order is fixed, because tests compare the whole list: {false, true, false, false, false}
    // means that only the menu is shown.
    return {loading->IsShown(), menu->IsShown(), gameplay->IsShown(), finish->IsShown(), fail->IsShown()};
  }
  // Looks at the whole chain of parents, so a HUD under a switched-off parent counts as hidden.
  bool HudShown() const { return hud->sceneObject().ActiveInHierarchy(); }

  game::GameManager* game = nullptr;
  game::LoadingPanel* loading = nullptr;
  game::MenuPanel* menu = nullptr;
  game::GameplayPanel* gameplay = nullptr;
  game::FinishSuccessPanel* finish = nullptr;
  game::FinishFailPanel* fail = nullptr;
  game::SettingsPopup* settings = nullptr;
  game::DesktopShortcuts* shortcuts = nullptr;
  engine::ui::UIRect* hud = nullptr;
  engine::ScriptedInput* input = nullptr;
};

}  // namespace ui_testing
