#pragma once
// EvolveProgressUIPanel: the evolve-progress bar of menu and play, between the icons of the main
// gun's current and next evolution, and where the mines of broken army crates fly to.
//
// - OnInitialize: builds the reusable punch (the panel's rect, 0.1 on each axis over shakeDuration,
//   vibrato 10, elasticity 1, paused and kept), takes the main gun's collection and listens to the
//   gameplay controller's evolve-progress tracker. OnShowPanel sets the icons for the current level.
// - Progress changed: the bar aims at the new fraction, coloured progressFillColor while it fills;
//   an evolution gives the bar its own colour back and moves the icons on. Each frame while shown the
//   bar drops to a lower target at once and rises toward a higher one at progressFillSpeed per second,
//   taking its own colour back once it arrives.
// - LevelPrepared (entering play): listens to every evolve turret of the level for scattered mines.
//   A scattered mine is re-parented to the game camera and jumps (power 2, one hop, 0.2 s) to where
//   the bar is seen, canvasCamera's orthographic size x 0.5 in front of the camera (a screen canvas
//   has no camera: the depth of an orthographic size of 5); there it is destroyed and the bar punches
//   (a running punch is completed first).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class EvolveProgressTracker;
class GameplayController;
class GunDataCollection;

class EvolveProgressUIPanel final : public UIPanel, public IEvolveProgressPanel {
 public:
  engine::Ref<GameplayController> gameplayController;
  engine::Ref<engine::Camera> canvasCamera;
  engine::Ref<engine::ui::Image> currentEvolveImage;
  engine::Ref<engine::ui::Image> nextEvolveImage;
  engine::Ref<engine::ui::Image> evolveProgressBar;
  float progressFillSpeed = 0.5f;
  engine::vec4 progressFillColor{1.f, 0.84f, 0.25f, 1.f};
  float shakeDuration = 0.25f;

  float TargetProgress01() const { return _targetProgress01; }

  void LevelPrepared() override;
  void TranslateWorldObjectToScreenSpaceProgressBar(engine::Transform& object);

  void OnCreate() override;
  void Update() override;
  void OnDestroyed() override;

 protected:
  void OnInitialize() override;
  void OnShowPanel() override;

 private:
  void EvolveProgressTracker_OnProgressChanged(bool evolved, int evolveLevel, float progress01);
  void SetIcons(int evolveLevel);
  void PlayPunch();

  GunDataCollection* _gunDataCollection = nullptr;
  EvolveProgressTracker* _evolveProgressTracker = nullptr;
  float _targetProgress01 = 0.f;
  engine::tween::Sequence _shakeProgressBarVisualFeedbackSequence;
  engine::vec4 _evolveProgressBarOrigColor{1.f};
  engine::Subscription _trackerSubscription;
  engine::SubscriptionBag _mineSubscriptions;
};

}  // namespace game
