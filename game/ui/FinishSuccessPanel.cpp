/*
 * Chains the enabled stages through their finish events. A show rewinds the index and starts the
 * first stage; each OnStageFinish re-enters StartNextStage, which moves on by one until the list
 * runs out. The enabled list is settled in OnInitialize, so that has to come before a show.
 */
#include "game/ui/FinishSuccessPanel.h"

#include "engine/core/Time.h"
#include "game/core/GameManager.h"

namespace game {

void FinishSuccessPanel::OnInitialize() {
  _enabledFinishPanelStages.clear();
  _stageSubscriptions.Clear();
  for (const auto& ref : finishPanelStages)
    if (FinishPanelStageBase* stage = ref.Get(); stage && stage->IsEnabledOnConfig()) _enabledFinishPanelStages.push_back(ref);
  for (const auto& ref : finishPanelStages) {
    FinishPanelStageBase* stage = ref.Get();
    if (!stage) continue;
    stage->Initialize(*Manager());
    // Clearing the bag above keeps one subscription per listed stage when this runs again; a
    // second one would advance two stages per finish.
    _stageSubscriptions += stage->OnStageFinish.Subscribe([this](FinishPanelStageBase&) { StartNextStage(); });
  }
}

void FinishSuccessPanel::OnShowPanel() {
  UIPanel::OnShowPanel();
  _currentStageIndex = -1;
  StartNextStage();
}

void FinishSuccessPanel::StartNextStage() {
  ++_currentStageIndex;
  if (_currentStageIndex < static_cast<int>(_enabledFinishPanelStages.size())) {
    _currentStage = _enabledFinishPanelStages[_currentStageIndex];
    if (FinishPanelStageBase* stage = _currentStage.Get()) stage->StartStage(false);
    return;
  }
  _currentStage = nullptr;
  if (GameManager* manager = Manager()) manager->FullyFinishGameplay();
}

void FinishSuccessPanel::AfterUpdate() {
  if (!IsShown()) return;
  if (engine::SceneObject* sun = chineseSun.Get()) {
    engine::Transform& t = sun->transform();
    // Multiplying on the right turns about the sun's own z axis; at -15 a 0.02 s frame adds -0.3
    // degrees.
    t.SetLocalRotation(t.LocalRotation() * engine::Euler({0.f, 0.f, chineseSunAngularSpeed * engine::Time::DeltaTime()}));
  }
}

void FinishSuccessPanel::OnDestroyed() {
  UIPanel::OnDestroyed();
  _stageSubscriptions.Clear();
}

}  // namespace game
