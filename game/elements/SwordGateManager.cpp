#include "game/elements/SwordGateManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/elements/AttackerStats.h"
#include "game/elements/BulletDecals.h"
#include "game/elements/SwordGate.h"
#include "game/elements/SwordGateGameplay.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretVisualController.h"
#include "game/player/guns/GunDataCollectionManager.h"

namespace game {

using engine::vec3;

void SwordGateManager::GatherGates() {
  GatherChildElements(SwordGates);
}

void SwordGateManager::OnInitialize() {
  _gunDataCollectionManager = SwordGateGameplay::GunDataManager();
  GunDataCollection* mainGun =
      _gunDataCollectionManager ? _gunDataCollectionManager->GetGunCollection(GunType::Main) : nullptr;
  // A level made without its gameplay controller (a tool, a test) has no gun data.
  if (!mainGun) engine::LogWarning("SwordGateManager: no main gun data; the sword gates stay at their first level");
  // A zero-based index: 4 lets gates climb to readable level 5. Missing gun data, or a negative
  // index, becomes 0, which leaves level 1 as the only level.
  const int maxLevelIndex = mainGun ? std::max(mainGun->MaxLevelIndex(), 0) : 0;
  GatherGates();
  // Dropping the earlier subscriptions keeps a second initialisation from handling each event
  // twice.
  _subscriptions.Clear();
  for (SwordGate* gate : SwordGates) {
    _subscriptions += gate->OnNoMoreTargetProgressLeft.Subscribe([this](SwordGate& g) { OnNoMoreTargetProgressLeft(g); });
    _subscriptions += gate->OnProgressIncreased.Subscribe(
        [this](SwordGate& g, vec3 position, vec3 hit) { OnProgressIncreased(g, position, hit); });
    // A single callback rather than an event, so assigning it replaces the previous one. It must
    // be in place before Initialize, which makes the boxes that show these icons.
    gate->OnSwordVisualIconForLevelRequested = [this](int level) { return OnSwordVisualIconForLevelRequested(level); };
    _subscriptions += gate->OnConsumed.Subscribe([this](SwordGate& g) { OnConsumed(g); });
    gate->Initialize(maxLevelIndex);
    // The boxes read right from the start; the gameplay controller refreshes them as damage changes.
    if (_gunDataCollectionManager) gate->UpdateBoxesTexts();
  }
}

void SwordGateManager::OnActiveStateChanged(bool) {}

// Only gathers and places the gates again. Subscribing stays in OnInitialize, so a refresh adds no
// second set of handlers.
void SwordGateManager::OnLevelRefresh(RunnerLevel*) {
  GatherGates();
  for (SwordGate* gate : SwordGates) gate->Revalidate();
}

void SwordGateManager::MainPlayerDistanceUpdated(const vec3& mainPlayerWorldPosition, float) {
  for (SwordGate* gate : SwordGates) gate->TryShootMainPlayer(mainPlayerWorldPosition);
}

// Gates without a turret are passed over, so the callbacks can take a reference. The thrower
// inside the turret may still be null and is handed on as a pointer.
template <typename F>
void SwordGateManager::ForEachTurret(F f) {
  for (SwordGate* gate : SwordGates)
    if (gate->turret) f(*gate->turret);
}

void SwordGateManager::SetAttackersBaseStats(float power, float rate, float range) {
  ForEachTurret([&](Turret& turret) { AttackerStats::SetBase(turret.projectileThrower, power, rate, range); });
}

void SwordGateManager::SetAttackersUpgradeStats(float power, float rate, float range) {
  ForEachTurret([&](Turret& turret) { AttackerStats::SetUpgrade(turret.projectileThrower, power, rate, range); });
}

void SwordGateManager::SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) {
  ForEachTurret([&](Turret& turret) { AttackerStats::AddGate(turret.projectileThrower, typeBase, gateFactor); });
}

void SwordGateManager::SetAttackersVisualLevel(int level) {
  ForEachTurret([&](Turret& turret) {
    if (turret.turretVisualController) turret.turretVisualController->SetActiveVisualLevel(level);
  });
}

// std::erase moves the later gates down one place, which invalidates iterators into SwordGates
// from that point on.
void SwordGateManager::OnNoMoreTargetProgressLeft(SwordGate& gate) { std::erase(SwordGates, &gate); }

engine::ui::SpriteId SwordGateManager::OnSwordVisualIconForLevelRequested(int readableLevel) {
  if (!_gunDataCollectionManager) return {};
  // Readable levels start at 1 and gun data at 0, so level 3 reads entry 2.
  return _gunDataCollectionManager->GetGunData(GunType::Main, readableLevel - 1).gunDataVisualIcon;
}

void SwordGateManager::OnProgressIncreased(SwordGate& gate, const vec3& /*gatePosition*/, const vec3& hitPoint) {
  // Marks live under the manager, so they go with the level and never become part of a gate. They
  // lie on the gate's own face, which a turned road piece turns with it.
  _swordGateBulletDecals.Leave(&gate, bulletDecalParticleTemplate, &sceneObject(), bulletDecalMinMaxScale,
                               gate.transform(), hitPoint);
}

// A consumed gate below its last level may still be hit, and marked again.
void SwordGateManager::OnConsumed(SwordGate& gate) { _swordGateBulletDecals.Clear(&gate); }

std::size_t SwordGateManager::BulletDecalCount(const SwordGate& gate) const { return _swordGateBulletDecals.Count(&gate); }

// The event handlers capture this, so they are removed before the manager goes away.
void SwordGateManager::OnDestroyed() {
  _subscriptions.Clear();
  _swordGateBulletDecals.Forget();
}

}  // namespace game
