/*
 * The manager gathers the gates among its child elements and passes level-wide changes on to them:
 * stats and visual levels to the turrets of their sub gates, the player's position and limit
 * updates to the gates themselves. In the other direction it listens to each gate's events,
 * leaving a bullet mark when a hit raises a value and clearing that gate's marks once it is
 * consumed. OnInitialize sets up the gates and these subscriptions, and OnDestroyed ends them.
 */
#include "game/gates/MathGateManager.h"


#include "engine/scene/SceneObject.h"
#include "game/elements/BulletDecals.h"
#include "game/gates/MathGate.h"
#include "game/gates/MathGateSubTurret.h"

namespace game {

using engine::vec3;

void MathGateManager::GatherGates() {
  GatherChildElements(MathGates);
}

void MathGateManager::OnInitialize() {
  GatherGates();
  for (MathGate* gate : MathGates) {
    gate->Initialize();
    // The handlers capture this, so the subscriptions are collected for OnDestroyed to clear; a
    // gate raising an event later would otherwise call into a destroyed manager.
    _subscriptions += gate->OnGateValueIncreased.Subscribe(
        [this](MathGate& g, vec3 position, vec3 hit) { OnGateValueIncreased(g, position, hit); });
    _subscriptions += gate->OnConsumed.Subscribe([this](MathGate& g) { OnGateConsumed(g); });
  }
}

// The active state is ignored, so gates and subscriptions stay as OnInitialize left them.
void MathGateManager::OnActiveStateChanged(bool) {}

void MathGateManager::OnLevelRefresh(RunnerLevel*) {
  // The gates are gathered again so that the layout pass works on the current children. This path
  // neither initialises nor subscribes to them.
  GatherGates();
  for (MathGate* gate : MathGates) gate->ApplyAuthoringLayout();
}

template <typename F>
void MathGateManager::ForEachTurretSub(F f) {
  // Null entries and sub gates without a turret are skipped, so f can take the turret by
  // reference.
  for (MathGate* gate : MathGates)
    for (MathGateSub* sub : gate->MathGateSubs)
      if (sub && sub->HasTurret()) f(*sub->turret);
}

void MathGateManager::SetAttackersBaseStats(float power, float rate, float range) {
  // Capturing by reference is enough, because ForEachTurretSub runs the lambda before it returns
  // and does not store it.
  ForEachTurretSub([&](Turret& turret) { MathGateSubTurret::SetBaseStats(turret, power, rate, range); });
}

void MathGateManager::SetAttackersUpgradeStats(float power, float rate, float range) {
  ForEachTurretSub([&](Turret& turret) { MathGateSubTurret::SetUpgradeStats(turret, power, rate, range); });
}

void MathGateManager::SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) {
  ForEachTurretSub([&](Turret& turret) { MathGateSubTurret::AddGateStat(turret, typeBase, gateFactor); });
}

void MathGateManager::MainPlayerDistanceUpdated(const vec3& mainPlayerWorldPosition, float) {
  // Only the position is passed on; the distance argument is unused.
  for (MathGate* gate : MathGates) gate->MainPlayerTransformationUpdated(mainPlayerWorldPosition);
}

void MathGateManager::SetAttackersVisualLevel(int level) {
  ForEachTurretSub([&](Turret& turret) { MathGateSubTurret::SetVisualLevel(turret, level); });
}

void MathGateManager::UpdateMathGateLimits() {
  for (MathGate* gate : MathGates) gate->UpdateMathGateSubsLimits();
}

void MathGateManager::OnGateValueIncreased(MathGate& gate, const vec3& /*gatePosition*/, const vec3& hitPoint) {
  // Marks live under the manager, beside the gates, so a gate's own children stay its sub gates.
  // They lie on the gate's own face, which a turned road piece turns with it.
  _mathGateBulletDecals.Leave(&gate, bulletDecalParticleTemplate, &sceneObject(), bulletDecalMinMaxScale,
                              gate.transform(), hitPoint);
}

// Marks are filed under the gate's address, so clearing one gate leaves the marks of the others in
// place.
void MathGateManager::OnGateConsumed(MathGate& gate) { _mathGateBulletDecals.Clear(&gate); }

std::size_t MathGateManager::BulletDecalCount(const MathGate& gate) const { return _mathGateBulletDecals.Count(&gate); }

void MathGateManager::OnDestroyed() {
  _subscriptions.Clear();
  _mathGateBulletDecals.Forget();
}

}  // namespace game
