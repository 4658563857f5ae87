#pragma once
// The looks of the finish screens in the portrait column: the finish-success panel with its turning
// sun, its title (completed or failed, and the money earned in the level) and its two stages, the
// bonus money (the multiplier bar with its swinging pointer, the rewarded button and "No thanks")
// and the upgrade stage (the OnEnd upgrade row and "Continue"); and the fail panel with "Retry".
#include "engine/ui/UIRect.h"
#include "game/core/level/GameplayController.h"
#include "game/core/level/LevelManager.h"
#include "game/ui/FinishFailPanel.h"
#include "game/ui/FinishSuccessPanel.h"

namespace content {

game::FinishSuccessPanel* BuildFinishSuccessPanel(engine::ui::UIRect& column, game::GameplayController& gameplay,
                                                  game::LevelManager& levels);
game::FinishFailPanel* BuildFinishFailPanel(engine::ui::UIRect& column);

}  // namespace content
