#pragma once
// RunnerLevel: the root component of a level. It finds the level's managers (the road manager first,
// then the first manager component of each direct child, in child order), initialises the enabled
// ones, switches them on and off together and fans the weapon stats, the player's position and the
// turret visual level out to every manager that owns attackers.
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/IAttackerContainerManager.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerLevelManagerBase.h"

namespace game {

class PreEndingRoadBreakableManager;

class RunnerLevel final : public engine::Component {
 public:
  std::unordered_map<std::type_index, RunnerLevelManagerBase*> AllManagersTable;
  std::vector<IAttackerContainerManager*> AttackerContainerManagers;
  RoadManager* roadManager = nullptr;
  // The pre-ending road's breakables join the attacker containers when they exist.
  IAttackerContainerManager* preEndingRoadBreakableManager = nullptr;
  // Sets up the pre-ending breakables on the road's grid; installed by the pre-ending road's owner.
  std::function<void(RunnerLevel&)> initializePreEndingBreakables;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }

  void Initialize();
  void RefreshLevel();
  void SetActiveState(bool isActive);
  std::vector<RunnerLevelManagerBase*> GetManagers() const;

  template <typename T>
  T* GetManager() {
    if (auto it = AllManagersTable.find(typeid(T)); it != AllManagersTable.end()) return static_cast<T*>(it->second);
    for (engine::Transform* child : transform().Children()) {
      auto* manager = child->sceneObject().GetComponent<RunnerLevelManagerBase>();
      if (auto* typed = dynamic_cast<T*>(manager)) {
        AllManagersTable[typeid(T)] = typed;
        return typed;
      }
    }
    return nullptr;
  }

  void UpdateAttackerContainerManagerBaseStats(float power, float rate, float range);
  void UpdateAttackerContainerManagerUpgradeStats(float power, float rate, float range);
  void UpdateAttackerContainerManagersGateStats(const MathGateTypeBase* typeBase, float gateFactor);
  void UpdateAttackerContainerManagersMainPlayerPosititonAndRoadDistance(const engine::vec3& position,
                                                                        float roadDistance);
  void UpdateAttackerContainerManagersTurretVisualLevel(int level);

  // Starts the ending area's celebration, or calls onFinish at once when the level has none.
  void PlayEndingSequence(std::function<void()> onFinish);

 private:
  template <typename F>
  void ForEachAttackerContainer(F&& f) {
    for (IAttackerContainerManager* m : AttackerContainerManagers)
      if (m) f(*m);
  }

  bool _isInitialized = false;
  bool _isActive = false;
  engine::Subscription _roadRebuiltSubscription;
};

}  // namespace game
