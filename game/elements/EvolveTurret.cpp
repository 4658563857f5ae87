/*
 * Links a turret to the crates in front of it. Initialize sets up the turret, then gives each
 * crate its tuning and subscribes to its destruction. From there the crates drive the flow:
 * Crate_OnDestructed passes on the value, throws the mines and activates the next slot. The count
 * of broken crates doubles as the index of the active one, so the vector must keep its size and
 * order during play.
 */
#include "game/elements/EvolveTurret.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/EvolveTurretArmyCrate.h"
#include "game/elements/Turret.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

// Looked up on first use and cached; a failed lookup is tried again on the next call, so callers
// must handle null.
RunnerLevelObjectTransform* EvolveTurret::RunnerLevelObjectTransform() {
  if (!_runnerLevelObjectTransform) _runnerLevelObjectTransform = GetComponent<game::RunnerLevelObjectTransform>();
  return _runnerLevelObjectTransform;
}

void EvolveTurret::Initialize() {
  if (turret) {
    turret->Initialize();
    turret->SetActiveState(true);
    _throwerSubscription = turret->OnTurretProjectileThrowerInitializeCompleted.Subscribe(
        [this](ProjectileThrower& thrower) { thrower.Stats().Range.SetForceFinalValueModificationValue(extraShootRange); });
  }
  const GameConfigs& configs = GameConfigs::Instance();
  // The tables are read by index below, so an empty one ends the setup here. The turret is already
  // running by then; the crates get neither health nor a subscription.
  if (!evolveTurretArmyCrates.empty() &&
      (configs.EvolveTurretArmyCratesHealths.empty() || configs.EvolveTurretArmyCratesEvolveValues.empty())) {
    engine::LogError("evolve turret: the tuning has no army crate healths or evolve values; its crates stay off");
    _isInitialized = true;
    return;
  }
  for (std::size_t i = 0; i < evolveTurretArmyCrates.size(); ++i) {
    EvolveTurretArmyCrate* crate = evolveTurretArmyCrates[i];
    // Empty slots are skipped but still use up their index, so the later crates keep their own
    // tuning entries.
    if (!crate) continue;
    const int index = static_cast<int>(i);
    crate->Initialize(GenericUtilities::GetContinousData(configs.EvolveTurretArmyCratesHealths, index),
                      GenericUtilities::GetContinousData(configs.EvolveTurretArmyCratesEvolveValues, index));
    crate->SetActive(index == _destructedEvolveTurretArmyCrateCount);
    _crateSubscriptions += crate->OnDestructed.Subscribe([this](EvolveTurretArmyCrate& c) { Crate_OnDestructed(c); });
  }
  _isInitialized = true;
}

// Only records the flag; the turret itself is switched on in Initialize and is not touched here.
void EvolveTurret::SetActiveState(bool isActive) {
  if (_isActive == isActive) return;
  _isActive = isActive;
}

void EvolveTurret::EnableLockToTarget(const engine::vec3& targetPosition) {
  if (turret) turret->EnableLockToTarget(targetPosition);
}

void EvolveTurret::DisableLockToTarget() {
  if (turret) turret->DisableLockToTarget();
}

void EvolveTurret::Revalidate() {
  const std::size_t n = evolveTurretArmyCrates.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (!evolveTurretArmyCrates[k]) continue;
    // A single crate would divide by zero, so it takes minScale. With three crates and scales 1 to
    // 2, t is 0, 0.5 and 1, giving 1, 1.5 and 2.
    const float t = n > 1 ? std::clamp(static_cast<float>(k) / static_cast<float>(n - 1), 0.f, 1.f) : 0.f;
    evolveTurretArmyCrates[k]->transform().SetLocalScale(engine::vec3(minScale + (maxScale - minScale) * t));
  }
  if (auto* placement = RunnerLevelObjectTransform()) placement->UpdateTransform();
}

// Runs inside the crate's OnDestructed call, before the crate destroys itself, so its value,
// transform and renderer can still be read here. Do not keep the reference afterwards.
void EvolveTurret::Crate_OnDestructed(EvolveTurretArmyCrate& crate) {
  OnEvolveTurretArmyCreateDestroyed.Invoke(crate.EvolveValue());
  OnArmyCrateDestroyed.Invoke(crate.EvolveValue());

  engine::vec3 from = crate.transform().Position();
  if (engine::MeshRenderer* renderer = crate.MeshRenderer()) from += renderer->LocalBounds().center;
  const MineScatter scatter{scatterObjects,          scatterCountOnEvolveTrigger, scatterSequenceAppendIntervalMinMax,
                            scatterJumpPowerMinMax,  scatterJumpDurationMinMax,   scatterJumpCount,
                            scatterRadiusMinMax};
  // The mines go under the turret's parent, beside the turret and not beneath it; without a
  // parent, null is passed.
  engine::Transform* parent = transform().Parent();
  scatter.Throw(from, parent ? &parent->sceneObject() : nullptr,
                [this](engine::Transform& mine) { OnEvolveTurretMineTransformObjectScattered.Invoke(mine); });

  // The crate removes itself after this; the column keeps its slot so indices stay the crate order.
  for (EvolveTurretArmyCrate*& slot : evolveTurretArmyCrates)
    if (slot == &crate) slot = nullptr;
  // After the first of three crates breaks the count is 1 and slot 1 becomes active; after the
  // last it is 3, which fails the size check, so nothing is activated.
  _destructedEvolveTurretArmyCrateCount += 1;
  const auto next = static_cast<std::size_t>(_destructedEvolveTurretArmyCrateCount);
  if (next < evolveTurretArmyCrates.size() && evolveTurretArmyCrates[next]) evolveTurretArmyCrates[next]->SetActive(true);
}

void EvolveTurret::OnDestroyed() {
  TurretMount::OnDestroyed();
  OnEvolveTurretArmyCreateDestroyed.Clear();
  OnEvolveTurretMineTransformObjectScattered.Clear();
  _throwerSubscription.Reset();
}

}  // namespace game
