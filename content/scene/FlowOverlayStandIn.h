#pragma once
// FlowOverlayStandIn: a plain text overlay in place of the menu and finish panels until the
// interface's own panels exist.
// - Menu: "Tap to play", the readable level number and the money in the main wallet (kept current).
// - Finish: whether the level was completed or failed, the money earned in it and "Tap to continue";
//   releasing a tap on it (at least `continueDelay` seconds of real time after the finish, so the
//   run's own touch cannot skip it) continues to the next level, after a death as after a success.
//   Retrying a level is the fail panel's and the debug reload's business, not this overlay's.
// - Loading and Gameplay: nothing.
// The texts take no pointer hits: a tap on the menu reaches the game view and starts the level.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayController.h"
#include "game/core/LevelManager.h"

namespace content {

class FlowOverlayStandIn final : public engine::Component {
 public:
  engine::Ref<game::GameManager> gameManager;
  engine::Ref<game::GameplayController> gameplayController;
  engine::Ref<game::LevelManager> levelManager;
  float continueDelay = 0.5f;
  engine::ui::UIRect* menuGroup = nullptr;
  engine::ui::UIRect* finishGroup = nullptr;
  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* moneyText = nullptr;
  engine::ui::Text* resultText = nullptr;
  engine::ui::Text* earnedText = nullptr;

  bool LastSuccess() const { return _lastSuccess; }

  void OnCreate() override;
  void Update() override;
  void OnDestroyed() override;

 private:
  void Show(game::GameState state);
  void RefreshMoney();

  bool _lastSuccess = false;
  double _finishedAt = 0.0;
  engine::SubscriptionBag _subscriptions;
};

// The overlay's canvas and texts, sized for a phone screen.
FlowOverlayStandIn* BuildFlowOverlay(engine::Scene& scene, game::GameManager& gameManager,
                                     game::GameplayController& gameplayController, game::LevelManager& levelManager);

}  // namespace content
