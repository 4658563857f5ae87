#pragma once
// FinishSuccessPanel: the finish screen; it runs the enabled finish stages one after another and,
// after the last, calls GameManager::FullyFinishGameplay (the next level), whether the level was
// completed or the runner died. Stages disabled on configuration are initialised but never
// started; with none enabled a show continues at once. While shown the sun behind the stages turns
// at chineseSunAngularSpeed degrees per second.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/FinishPanelStageBase.h"
#include "game/ui/UIPanel.h"

namespace game {

class FinishSuccessPanel final : public UIPanel {
 public:
  engine::Ref<engine::SceneObject> chineseSun;
  std::vector<engine::Ref<FinishPanelStageBase>> finishPanelStages;
  float chineseSunAngularSpeed = -15.f;

  int CurrentStageIndex() const { return _currentStageIndex; }
  FinishPanelStageBase* CurrentStage() const { return _currentStage.Get(); }

  void AfterUpdate() override;
  void OnDestroyed() override;

 protected:
  void OnInitialize() override;
  void OnShowPanel() override;

 private:
  void StartNextStage();

  int _currentStageIndex = -1;
  engine::Ref<FinishPanelStageBase> _currentStage;
  std::vector<engine::Ref<FinishPanelStageBase>> _enabledFinishPanelStages;
  engine::SubscriptionBag _stageSubscriptions;
};

}  // namespace game
