#pragma once
// HudLooks: the HUD pieces over the level: the floating money notes (world and interface items of
// the fading-notification creator, which the game manager initialises), the evolve-progress bar under
// the level HUD between the icons of the main gun's current and next look, and the drag tutorial of
// the first level ("Drag to steer" under a hand that presses and drags sideways and back).
#include "engine/scene/Scene.h"
#include "engine/ui/UIRect.h"

namespace game {
class EvolveProgressUIPanel;
class FadingNotificationCreator;
class GameManager;
class GameplayController;
class LevelManager;
class UIPanel;
}  // namespace game

namespace content {

// The creator with one world and one interface item; UI notes go under `itemContainer` (may be null:
// then only world notes can be shown). Hands its Initialize to `gameManager` when given.
game::FadingNotificationCreator* BuildFadingNotificationCreator(engine::Scene& scene, engine::ui::UIRect* itemContainer,
                                                                 game::GameManager* gameManager);

game::EvolveProgressUIPanel* BuildEvolveProgressPanel(engine::ui::UIRect& column, game::GameplayController& controller);

// The drag tutorial inside `panelRoot`, shown while `panel` is shown on level 1 until the first drag.
void BuildDragTutorial(engine::ui::UIRect& panelRoot, game::UIPanel& panel, game::LevelManager& levels);

}  // namespace content
