/*
 * Runs the life of one finish stage, from hidden to popped in to faded out. Initialize must come
 * first, since it records the child scales the pop-in needs. StartStage hands the derived class a
 * callback, and the stage appears only when that is called. RequestStageFinish leads, with or
 * without a fade, to CompletelyFinishThisStage, which hides the group and tells the listeners of
 * OnStageFinish.
 */
#include "game/ui/FinishPanelStageBase.h"

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace tween = engine::tween;

engine::ui::UIGroup* FinishPanelStageBase::GroupComponent() {
  if (!_group) _group = sceneObject().GetComponent<engine::ui::UIGroup>();
  return _group;
}

void FinishPanelStageBase::Initialize(GameManager& gameManager) {
  _gameManager = &gameManager;
  if (!GroupComponent())
    engine::LogError(engine::Str("finish stage ", sceneObject().Name(), " has no UIGroup on its object; it cannot show"));
  // Taken before any animation, because the pop-in sets the children to scale 0 and needs these
  // values as its targets.
  _originalAnimatedTransformScales.clear();
  for (const auto& ref : animatedTransforms)
    if (engine::SceneObject* child = ref.Get()) _originalAnimatedTransformScales.emplace_back(ref, child->transform().LocalScale());
  if (engine::ui::UIGroup* group = GroupComponent()) group->SetVisible(false);
  OnInitialize();
  _isInitialized = true;
}

void FinishPanelStageBase::StartStage(bool instant) {
  // A repeated start is ignored until RequestStageFinish clears the flag.
  if (_isActive) return;
  _isActive = true;
  OnStartStage(instant, [this] { Reveal(); });
}

void FinishPanelStageBase::Reveal() {
  _isStageEverPlayed = true;
  if (engine::ui::UIGroup* group = GroupComponent()) group->SetVisible(true);
  if (engine::ui::UIGroup* group = GroupComponent()) group->interactable = false;  // until the pop-in has landed
  engine::LogInfo(engine::Str("finish stage shown: ", sceneObject().Name()));
  DoScaleChildObjectAnimated(true, [this] {
    if (engine::ui::UIGroup* group = GroupComponent()) group->interactable = true;
    OnScaleTweenCompleted.Invoke();
  });
}

void FinishPanelStageBase::RequestStageFinish(bool instant) {
  OnBeforeRequestStageFinish();
  _isActive = false;
  // A stage that was never revealed has nothing to fade, so it finishes at once, as an instant
  // request does.
  if (!_isStageEverPlayed || instant) return CompletelyFinishThisStage();
  if (engine::ui::UIGroup* group = GroupComponent()) group->interactable = false;
  DoFadePanelAnimated(false, [this] { CompletelyFinishThisStage(); });
}

void FinishPanelStageBase::CompletelyFinishThisStage() {
  // The flag covers the current showing only; the next one has to reveal again before a finish
  // will fade.
  _isStageEverPlayed = false;
  if (engine::ui::UIGroup* group = GroupComponent()) group->SetVisible(false);
  OnStageFinish.Invoke(*this);
}

void FinishPanelStageBase::DoScaleChildObjectAnimated(bool isReveal, std::function<void()> onComplete) {
  bool any = false;
  for (const auto& entry : _originalAnimatedTransformScales) any = any || entry.first.Get();
  // With no living child there is nothing to animate, but the callback must still run: Reveal
  // relies on it to make the group interactable.
  if (!any) {
    if (onComplete) onComplete();
    return;
  }
  engine::tween::Sequence sequence = tween::NewSequence();
  for (const auto& [ref, scale] : _originalAnimatedTransformScales) {
    engine::SceneObject* child = ref.Get();
    if (!child) continue;
    const engine::vec3 target = isReveal ? scale : engine::vec3(0.f);
    // Set right away, so a child waiting out its delay is not seen at full size before it pops in.
    child->transform().SetLocalScale(isReveal ? engine::vec3(0.f) : scale);
    // Random delays scatter the pops: each child lands between 0.5 and 0.8 seconds after the
    // start.
    const float delay = engine::Random::Global().Range(0.f, 0.3f);
    engine::Ref<engine::SceneObject> childRef = ref;
    sequence.Join(tween::Scale(child->transform(), target, 0.5f)
                      .SetDelay(delay)
                      .SetEase(engine::Ease::OutBack)
                      .OnComplete([childRef, target] {
                        // OutBack overshoots on its way, so the exact target is written at the
                        // end. The child may be gone by then, hence the copied Ref and the check.
                        if (engine::SceneObject* c = childRef.Get()) c->transform().SetLocalScale(target);
                      }));
  }
  sequence.SetLink(&sceneObject()).OnComplete(std::move(onComplete));
}

void FinishPanelStageBase::DoFadePanelAnimated(bool isReveal, std::function<void()> onComplete) {
  engine::ui::UIGroup* group = GroupComponent();
  if (!group) {
    if (onComplete) onComplete();
    return;
  }
  // The start value is forced, so a fade does not depend on the alpha left by an earlier one.
  group->alpha = isReveal ? 0.f : 1.f;
  tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, isReveal ? 1.f : 0.f, 0.25f)
      .SetEase(engine::Ease::Linear)
      .SetLink(&sceneObject())
      .OnComplete(std::move(onComplete));
}

void FinishPanelStageBase::OnDestroyed() {
  OnStageFinish.Clear();
  OnScaleTweenCompleted.Clear();
}

}  // namespace game
