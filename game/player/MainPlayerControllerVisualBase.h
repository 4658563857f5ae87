#pragma once
// MainPlayerControllerVisualBase: one look of the main player (the floating hand or the humanoid).
//
// - Initialize(): copies the three deflect motion durations from the live GameConfigs, then
//   OnInitialize, then IsInitialized.
// - swordHoldReferenceTransform is where the sword in hand is attached; its local rotation is
//   swordIdleEuler while idle and swordHoldEuler while running (ChangeSwordHoldingModeToRun).
// - SetActiveState(false) hides the look (object and component); SetActiveState(true) keeps a look
//   that is already shown, and never shows a hidden one.
// - PerformDeflectMotion(): the quick swing played after every frame that deflected projectiles.
// - animator: the look's animation controller (null for none); the player's animator wrapper drives it.
#include "engine/anim/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class MainPlayerControllerVisualBase : public engine::Component {
 public:
  engine::Transform* swordHoldReferenceTransform = nullptr;
  engine::vec3 swordIdleEuler{0.f};
  engine::vec3 swordHoldEuler{0.f};
  engine::Animator* animator = nullptr;

  float DeflectMoveDuration = 0.f;
  float DeflectRestDuration = 0.f;
  float DeflectReturnDuration = 0.f;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive && sceneObject().ActiveInHierarchy() && Enabled(); }

  void Initialize();
  void SetActiveState(bool activeState);
  void ChangeSwordHoldingModeToRun(bool isRun);
  virtual void PerformDeflectMotion() = 0;

  // A uniformly drawn index in [0, count) other than `current` (any index when current is out of
  // range; 0 for fewer than two).
  static int NextIndexOtherThan(int current, int count);

 protected:
  virtual void OnInitialize() = 0;

 private:
  bool _isInitialized = false;
  bool _isActive = false;
};

}  // namespace game
