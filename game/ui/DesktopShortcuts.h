#pragma once
// DesktopShortcuts: the keyboard on top of touch, for the desktop.
// - Space or Enter in the menu is a tap on the game view: the level starts (not while the settings
//   popup is open, nor while the tap blocker is up: an offer card waits for its own buttons).
// - Escape in the menu opens the settings popup and closes it again. Escape in a run pauses it
//   (time scale 0) behind the same popup titled "Paused"; Escape again, or its close button,
//   resumes. Waits that run on real time (the death wait) go on while paused; a run that ends
//   meanwhile closes the pause.
// - M switches the sound on or off.
// Each shortcut writes one info line.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"
#include "game/core/config/GameState.h"

namespace game {

class GameManager;
class SettingsPopup;

class DesktopShortcuts final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;
  engine::Ref<SettingsPopup> settingsPopup;
  engine::Ref<engine::ui::UIRect> tapBlocker;  // may be empty

  bool IsPaused() const { return _paused; }

  void OnCreate() override;
  void Update() override;
  void OnDestroyed() override;

 private:
  void Escape();
  void Pause();
  void Resume();

  bool _paused = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace game
