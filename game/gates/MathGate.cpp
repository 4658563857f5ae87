/*
 * Builds a row of sub gates, finds the one under a world position and passes hits, passage and
 * player movement on to it. ApplyAuthoringLayout fills MathGateSubs from MathGateDatas, and
 * Initialize then prepares those sub gates and the trigger. Projectile hits go through
 * IncreaseGateValue and change one sub gate's number; ConsumeMathGateSub ends the gate's use.
 * Widths come from the count of MathGateDatas, while lookups index MathGateSubs, so the two lists
 * should match in length.
 */
#include "game/gates/MathGate.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/feedback/AudioManager.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

using engine::vec3;

void MathGate::MathGateData::ApplyDataTo(MathGateSub& sub) const {
  sub.GateType = GateType;
  sub.Operation = Operation;
  sub.OperationNumber = OperationNumber;
  sub.IsHidden = IsHidden;
}

game::RunnerLevelObjectTransform* MathGate::RunnerLevelObjectTransform() {
  // Looked up once and kept; while nothing is found, the next call searches again.
  if (!_runnerLevelObjectTransform) _runnerLevelObjectTransform = GetComponent<game::RunnerLevelObjectTransform>();
  return _runnerLevelObjectTransform;
}

void MathGate::Initialize() {
  const float roadDistance = RunnerLevelObjectTransform() ? RunnerLevelObjectTransform()->RoadDistance() : 0.f;
  for (MathGateSub* sub : MathGateSubs)
    if (sub) sub->Initialize(roadDistance);
  {
    engine::Scene::BuildScope scope(scene());
    _boxTrigger = sceneObject().AddComponent<engine::BoxCollider>();
    _boxTrigger->isTrigger = true;
    _boxTrigger->size = vec3(TotalWidth(), 3.2f, 0.1f);
    _boxTrigger->center = vec3(0.f, 1.6f, 0.f);
  }
  _isInitialized = true;
}

MathGateSub* MathGate::GetMathGateSubForPosition(const vec3& position) const {
  if (MathGateSubs.empty()) return nullptr;
  if (MathGateSubs.size() == 1) return MathGateSubs.front();
  const float total = TotalWidth();
  const float x = transform().InverseTransformPoint(position).x;
  // Maps local x to 0..1 across the gate. With two sub gates and a total of 8, x = -1 gives 3/8,
  // times 2 is 0.75, so index 0. The right edge gives t = 1 and index 2, which the clamp below
  // brings back to 1.
  const float t = total > 0.f ? std::clamp((x + total * 0.5f) / total, 0.f, 1.f) : 0.f;
  const int count = static_cast<int>(MathGateSubs.size());
  const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count))), 0, count - 1);
  return MathGateSubs[static_cast<std::size_t>(index)];
}

void MathGate::DisableTrigger() {
  if (_boxTrigger) _boxTrigger->SetEnabled(false);
}

void MathGate::ConsumeMathGateSub(MathGateSub& mathGateSub) {
  // Set before the event, so listeners already see IsConsumed() as true.
  _isConsumed = true;
  OnConsumed.Invoke(*this);
  mathGateSub.DoFeedback();
  DisableTrigger();
  AudioManager::PlaySound(SoundID::HitGate, true, 1.f, false);
}

void MathGate::IncreaseGateValue(const vec3& hitContactPoint, float inputValue) {
  if (MathGateSub* sub = GetMathGateSubForPosition(hitContactPoint)) {
    // The absolute value means a negative damage still raises the gate.
    sub->IncreaseGateValue(std::fabs(inputValue));
    sub->DoLightFeedback();
  }
  OnGateValueIncreased.Invoke(*this, transform().Position(), hitContactPoint);
  AudioManager::PlaySound(SoundID::ProjectileHit, true, 1.f, false);
}

void MathGate::OnProjectileHit(const vec3& projectilePosition, float damage) {
  IncreaseGateValue(projectilePosition, damage);
}

float MathGate::ApplyOperationForPosition(const vec3& position, float inputValue, bool consumeGate) {
  MathGateSub* sub = GetMathGateSubForPosition(position);
  if (!sub) return inputValue;
  // Consuming here plays the feedback and switches the trigger off, but neither sets _isConsumed
  // nor raises OnConsumed.
  if (consumeGate) {
    sub->DoFeedback();
    DisableTrigger();
  }
  return sub->ApplyOperation(inputValue);
}

void MathGate::UpdateMathGateSubsLimits() {
  for (MathGateSub* sub : MathGateSubs)
    if (sub && sub->sceneObject().ActiveInHierarchy()) sub->UpdateLimit();
}

void MathGate::MainPlayerTransformationUpdated(const vec3& mainPlayerWorldPosition) {
  if (_isConsumed) return;
  for (MathGateSub* sub : MathGateSubs)
    if (sub) sub->TryShootMainPlayer(mainPlayerWorldPosition);
}

void MathGate::ApplyAuthoringLayout() {
  if (auto* placement = RunnerLevelObjectTransform()) placement->UpdateTransform();
  if (!MathGateDatas.empty() && mathGateSubTemplate) {
    // The children are copied first because spawning and destroying below change the list being
    // walked.
    std::vector<engine::Transform*> children;
    for (engine::Transform* child : transform().Children())
      if (!child->sceneObject().IsBeingDestroyed()) children.push_back(child);
    for (std::size_t i = children.size(); i < MathGateDatas.size(); ++i)
      engine::Spawn(mathGateSubTemplate, &sceneObject());
    // Removes the surplus from the front: with 3 children and 2 data entries only child 0 goes.
    // Adding on the left avoids an unsigned subtraction that would wrap when there are fewer
    // children than entries.
    for (std::size_t i = 0; i + MathGateDatas.size() < children.size(); ++i) scene().Destroy(&children[i]->sceneObject());
  }
  MathGateSubs.clear();
  // Read again to pick up the spawned sub gates; children already marked for destruction can still
  // be listed and are skipped.
  for (engine::Transform* child : transform().Children())
    if (!child->sceneObject().IsBeingDestroyed())
      if (auto* sub = child->sceneObject().GetComponent<MathGateSub>()) MathGateSubs.push_back(sub);
  const std::size_t n = std::min(MathGateSubs.size(), MathGateDatas.size());
  const float total = TotalWidth();
  for (std::size_t i = 0; i < n; ++i) {
    MathGateSub& sub = *MathGateSubs[i];
    MathGateDatas[i].ApplyDataTo(sub);
    sub.gateWidth = GateWidth;
    // The centre of slot i. For two sub gates and a total of 8 this gives (1/4 - 0.5) * 8 = -2 and
    // (3/4 - 0.5) * 8 = 2.
    const float x = (static_cast<float>(2 * i + 1) / static_cast<float>(2 * n) - 0.5f) * total;
    sub.transform().SetLocalPosition(vec3(x, 0.f, 0.f));
    sub.ApplyAuthoringLayout();
  }
  if (auto* placement = RunnerLevelObjectTransform()) placement->SetObjectWidth(total);
}

void MathGate::OnDestroyed() {
  OnGateValueIncreased.Clear();
  OnConsumed.Clear();
}

}  // namespace game
