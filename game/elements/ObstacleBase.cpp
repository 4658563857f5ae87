#include "game/elements/ObstacleBase.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/HealthSystem.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "game/utilities/PhysicEventsListener.h"

namespace game {

void ObstacleBase::Revalidate() {
  if (RunnerLevelObjectTransform* placement = GetRunnerLevelObjectTransform()) placement->UpdateTransform();
}

void ObstacleBase::InitializeHealth() {
  HealthSystem* health = Health();
  if (!health) return;
  health->Initialize(static_cast<float>(GameConfigs::Instance().ObstacleHitCount));
  _deathSubscription = health->OnBecomeDead.Subscribe([this] { OnBeforeDestroyedMethod(); });
  // A relay on this very object would hand over the contacts this component hears anyway.
  if (contactRelay && &contactRelay->sceneObject() != &sceneObject())
    _relaySubscription = contactRelay->TriggerEnter.Subscribe([this](engine::Collider& other) { ContactBegan(other); });
}

void ObstacleBase::OnBeforeDestroyedMethod() { OnBeforeDestroyed.Invoke(*this); }

void ObstacleBase::OnTriggerEnter(engine::Collider& other) { ContactBegan(other); }

void ObstacleBase::ContactBegan(engine::Collider& other) {
  HealthSystem* health = Health();
  // The health system raises its death again at every hit at zero: an emptied obstacle is done.
  if (!IsInitialized() || !health || health->CurrentHealth() <= 0.f) return;
  if (other.sceneObject().Layer() != TagsAndLayers::MainPlayerLayerIndex()) return;
  health->TakeDamage(1.f);
}

void ObstacleBase::OnDestroyed() {
  OnBeforeDestroyed.Clear();
  _deathSubscription.Reset();
  _relaySubscription.Reset();
}

}  // namespace game
