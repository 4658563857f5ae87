#pragma once
// FinishPanelStageBase: one full-screen stage of the finish screen, run by the finish-success panel.
//
// Initialize(gameManager) once: records the local scale of each animated child, makes the stage
// invisible, then OnInitialize. StartStage(instant) (ignored while active) hands the derived stage
// a reveal callback; the reveal makes the stage visible, pops the animated children in (0.5 s each,
// a random delay of up to 0.3 s, ease out-back; not interactable until all have landed) and writes
// "finish stage shown: <object name>". RequestStageFinish(instant) ends the stage: at once when it
// was never revealed or `instant` is set, otherwise after a 0.25 s fade-out; completion makes it
// invisible and raises OnStageFinish(this). Every show of the finish screen runs the cycle again.
// The stage's UIGroup must sit on its own object.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIGroup.h"

namespace game {

class GameManager;

class FinishPanelStageBase : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> animatedTransforms;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  bool IsStageEverPlayed() const { return _isStageEverPlayed; }
  virtual bool IsEnabledOnConfig() const = 0;

  void Initialize(GameManager& gameManager);
  void StartStage(bool instant);

  engine::Event<FinishPanelStageBase&> OnStageFinish;

  void OnDestroyed() override;

 protected:
  GameManager* Manager() const { return _gameManager; }
  engine::ui::UIGroup* GroupComponent();

  virtual void OnInitialize() = 0;
  // Call `reveal` when the stage decides to show itself.
  virtual void OnStartStage(bool instant, std::function<void()> reveal) = 0;
  virtual void OnBeforeRequestStageFinish() {}

  void RequestStageFinish(bool instant);
  void CompletelyFinishThisStage();
  void DoScaleChildObjectAnimated(bool isReveal, std::function<void()> onComplete);
  void DoFadePanelAnimated(bool isReveal, std::function<void()> onComplete);

  engine::Event<> OnScaleTweenCompleted;

 private:
  void Reveal();

  GameManager* _gameManager = nullptr;
  engine::ui::UIGroup* _group = nullptr;
  std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::vec3>> _originalAnimatedTransformScales;
  bool _isInitialized = false;
  bool _isActive = false;
  bool _isStageEverPlayed = false;
};

}  // namespace game
