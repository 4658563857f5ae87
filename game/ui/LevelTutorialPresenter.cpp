/*
 * Polls the panel each frame and derives visibility from three conditions: shown, not dismissed,
 * tutorial level. SetVisible runs only when the result changes.
 */
#include "game/ui/LevelTutorialPresenter.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIGroup.h"
#include "game/core/level/LevelManager.h"
#include "game/ui/UIPanel.h"

namespace game {

void LevelTutorialPresenter::Start() { SetVisible(false); }

void LevelTutorialPresenter::SetVisible(bool visible) {
  _visible = visible;
  if (auto* group = tutorial ? tutorial->GetComponent<engine::ui::UIGroup>() : nullptr) group->SetVisible(visible);
  if (animation) animation->SetActive(visible);
}

bool LevelTutorialPresenter::OnTutorialLevel() const {
  const LevelManager* levels = levelManager.Get();
  return levels && std::find(readableLevels.begin(), readableLevels.end(), levels->ReadableLinearLevelIndex()) !=
                       readableLevels.end();
}

void LevelTutorialPresenter::Update() {
  const UIPanel* shownPanel = panel.Get();
  const bool shown = shownPanel && shownPanel->IsShown();
  // Only the frame where the panel goes from hidden to shown rearms the tutorial.
  if (shown && !_wasShown) {
    _dismissed = false;
    _dragged = 0.f;
  }
  _wasShown = shown;
  if (shown && !_dismissed) {
    // Adds up path length, not distance from the press point. The press frame itself counts as
    // zero and a release starts over: moves of 5, 4 and 4 pixels in one hold make 13 and pass the
    // default 12.
    if (engine::Input::PointerHeld() && !engine::Input::PointerDown())
      _dragged += glm::length(engine::Input::PointerDelta());
    else
      _dragged = 0.f;
    if (_dragged >= dragDistance) _dismissed = true;
  }
  const bool visible = shown && !_dismissed && OnTutorialLevel();
  if (visible != _visible) SetVisible(visible);
}

}  // namespace game
