/*
 * Drives a level's managers as one group and passes player and weapon changes on to the attacker
 * containers. Initialize collects the containers first, then sets up the enabled managers;
 * refreshes and active-state changes ask GetManagers for a new list each time. The Update methods
 * keep no copy of the values they forward, so a container that joins later does not receive
 * earlier ones.
 */
#include "game/runner/RunnerLevel.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/runner/roads/EndingAreaBase.h"

namespace game {

// The road manager leads the list, so every loop over it reaches the road before the other
// managers.
std::vector<RunnerLevelManagerBase*> RunnerLevel::GetManagers() const {
  std::vector<RunnerLevelManagerBase*> managers;
  if (roadManager) managers.push_back(roadManager);
  for (engine::Transform* child : transform().Children()) {
    // Inactive children too: a disabled manager still hears active-state changes.
    auto* manager = child->sceneObject().GetComponent<RunnerLevelManagerBase>();
    // Keeps a road manager that is also a child from being listed twice.
    if (!manager || dynamic_cast<RoadManager*>(manager)) continue;
    managers.push_back(manager);
  }
  return managers;
}

void RunnerLevel::Initialize() {
  if (roadManager) _roadRebuiltSubscription = roadManager->OnRoadRebuilt.Subscribe([](float, float) {});

  const auto managers = GetManagers();
  // Containers are collected from disabled managers too, before the first OnInitialize runs.
  for (RunnerLevelManagerBase* manager : managers) {
    auto* container = manager->sceneObject().GetComponent<IAttackerContainerManager>();
    if (container && std::find(AttackerContainerManagers.begin(), AttackerContainerManagers.end(), container) ==
                         AttackerContainerManagers.end())
      AttackerContainerManagers.push_back(container);
  }
  if (preEndingRoadBreakableManager) AttackerContainerManagers.push_back(preEndingRoadBreakableManager);

  for (RunnerLevelManagerBase* manager : managers) {
    if (!manager->IsActiveAndEnabled()) continue;  // disabled managers stay uninitialised
    // The level is set before the hook so that GetRunnerLevel works inside it; the manager counts
    // as initialised only once the hook returns.
    manager->SetRunnerLevel(this);
    manager->OnInitialize();
    manager->MarkInitialized();
  }

  if (initializePreEndingBreakables) initializePreEndingBreakables(*this);
  _isInitialized = true;
}

void RunnerLevel::RefreshLevel() {
  // Disabled managers, which never had SetRunnerLevel called here, still get the level as an
  // argument.
  for (RunnerLevelManagerBase* manager : GetManagers()) manager->RefreshLevel(this);
}

void RunnerLevel::SetActiveState(bool isActive) {
  if (_isActive == isActive) return;
  // Stored before the managers are told, so one that asks IsActive from its hook sees the new
  // state.
  _isActive = isActive;
  for (RunnerLevelManagerBase* manager : GetManagers()) manager->SetActiveState(isActive);
}

void RunnerLevel::UpdateAttackerContainerManagerBaseStats(float power, float rate, float range) {
  ForEachAttackerContainer([&](IAttackerContainerManager& m) { m.SetAttackersBaseStats(power, rate, range); });
}

void RunnerLevel::UpdateAttackerContainerManagerUpgradeStats(float power, float rate, float range) {
  ForEachAttackerContainer([&](IAttackerContainerManager& m) { m.SetAttackersUpgradeStats(power, rate, range); });
}

void RunnerLevel::UpdateAttackerContainerManagersGateStats(const MathGateTypeBase* typeBase, float gateFactor) {
  ForEachAttackerContainer([&](IAttackerContainerManager& m) { m.SetAttackersGateStats(typeBase, gateFactor); });
}

void RunnerLevel::UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance(const engine::vec3& position,
                                                                                   float roadDistance) {
  ForEachAttackerContainer([&](IAttackerContainerManager& m) { m.MainPlayerDistanceUpdated(position, roadDistance); });
}

void RunnerLevel::UpdateAttackerContainerManagersTurretVisualLevel(int level) {
  ForEachAttackerContainer([&](IAttackerContainerManager& m) { m.SetAttackersVisualLevel(level); });
}

void RunnerLevel::PlayEndingSequence(std::function<void()> onFinish) {
  // A missing road manager counts as having no ending area.
  EndingAreaBase* ending = roadManager ? roadManager->EndingRoad() : nullptr;
  if (ending)
    ending->StartEndingAnimation(std::move(onFinish));
  else if (onFinish)
    onFinish();
}

}  // namespace game
