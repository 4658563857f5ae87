/*
 * Runs one enemy from set-up through strafing and shooting to its burial. Initialize wires the
 * parts together by events: the health system reports damage and death, and the thrower reports
 * each shot, which plays the recoil. The strafe and the burial both move the enemy's own
 * transform, while the recoil turns only the gun. Death is one way: `_isDead` is never reset, and
 * the handler ends with a sequence that destroys the object.
 */
#include "game/elements/Enemy.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/GameConfigs.h"
#include "game/player/seams/EnemyBody.h"
#include "game/elements/HealthSystem.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/RunnerLevel.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

namespace tw = engine::tween;
using engine::vec3;

RunnerLevelObjectTransform* Enemy::GetRunnerLevelObjectTransform() {
  if (!_runnerLevelObjectTransform) _runnerLevelObjectTransform = sceneObject().GetComponent<RunnerLevelObjectTransform>();
  return _runnerLevelObjectTransform;
}

// Adds a HealthSystem when the object has none, so callers use the result without a null check.
HealthSystem* Enemy::GetHealthSystem() {
  if (!_healthSystem) _healthSystem = sceneObject().GetComponent<HealthSystem>();
  if (!_healthSystem) _healthSystem = sceneObject().AddComponent<HealthSystem>();
  return _healthSystem;
}

engine::MaterialPropertyBlock& Enemy::PropertyBlock() {
  if (!_mpb) _mpb = std::make_unique<engine::MaterialPropertyBlock>();
  return *_mpb;
}

void Enemy::ShowHealth(float value) {
  // Rounds up, so 0.3 health shows as 1 and a positive remainder never reads 0.
  if (healthDisplayer) healthDisplayer->text = std::to_string(static_cast<long long>(std::ceil(value)));
}

// Must run once: nothing is cleared first, so a second call would subscribe every handler again
// and start another strafe.
void Enemy::Initialize() {
  HealthSystem* hp = GetHealthSystem();
  hp->Initialize(health);
  _subscriptions += hp->OnHealthDecreased.Subscribe([this](float current, float) { ShowHealth(current); });
  _subscriptions += hp->OnBecomeDead.Subscribe([this] { HealthSystem_OnBecomeDead(); });
  ShowHealth(hp->CurrentHealth());

  if (ikController && gunLeftHandPoint && gunRightHandPoint) {
    ikController->SetIKPoint(engine::AvatarIKGoal::LeftHand, *gunLeftHandPoint, 1.f);
    ikController->SetIKPoint(engine::AvatarIKGoal::RightHand, *gunRightHandPoint, 1.f);
  }
  if (isMoving) StartStrafing();
  BuildRecoilSequence();
  if (projectileThrower) {
    projectileThrower->Initialize(transform(), GameConfigs::Instance().EnemyProjectileTravelSpeed);
    _subscriptions += projectileThrower->OnShoot.Subscribe([this] { PlayRecoil(); });
  }
  _isInitialized = true;
}

void Enemy::SetActiveState(bool activeState) {
  // The thrower hears only real changes, so repeated calls, such as those from distance updates,
  // cost nothing.
  if (_isActive == activeState) return;
  _isActive = activeState;
  if (projectileThrower) projectileThrower->SetActiveState(activeState);
}

void Enemy::Revalidate() {
  if (RunnerLevelObjectTransform* placement = GetRunnerLevelObjectTransform()) placement->UpdateTransform();
  // Shows the configured `health`, not the health system's current value.
  ShowHealth(health);
}

// Runs twice per strafe loop, so the flag is back at its starting value whenever the sequence
// restarts.
void Enemy::FlipStrafeMirror() {
  _strafeAnimOrig = !_strafeAnimOrig;
  if (playerAnimatorController) playerAnimatorController->SetMirrorStrafeAnim(_strafeAnimOrig);
}

void Enemy::StartStrafing() {
  if (playerAnimatorController) playerAnimatorController->SetMovingAnim(true);
  RunnerLevelObjectTransform* placement = GetRunnerLevelObjectTransform();
  RunnerLevel* level = placement ? placement->ParentRunnerLevel() : nullptr;
  // Written as a negated comparison so that NaN is rejected along with zero and negative speeds;
  // the durations below divide by moveSpeed.
  if (!level || !level->roadManager || !(moveSpeed > 0.f)) return;  // nowhere to strafe, or no pace

  float low = 0.f, high = 0.f;
  placement->GetSafeRoadOffset(low, high);
  const float distance = placement->RoadDistance();
  const vec3 pLow = level->roadManager->GetRoadPoint(distance, low).Position();
  const vec3 pHigh = level->roadManager->GetRoadPoint(distance, high).Position();
  const float current = placement->RoadOffset();
  // With an interval of -3 to 3 and the enemy at offset 1, the distances are 4 and 2, so the high
  // end comes first. The strict comparison gives ties to the high end.
  const bool lowIsNear = std::abs(low - current) < std::abs(high - current);
  const vec3 nearEnd = lowIsNear ? pLow : pHigh;
  const vec3 farEnd = lowIsNear ? pHigh : pLow;
  const vec3 start = transform().Position();
  if (nearEnd.x >= start.x) {
    _strafeAnimOrig = true;
    if (playerAnimatorController) playerAnimatorController->SetMirrorStrafeAnim(true);
  }
  // Each leg gets its own time to keep the pace even: ends 2 and 4 units away at speed 2 take 1 s
  // and 2 s, which makes a loop of 6 s.
  const float d1 = glm::distance(nearEnd, start) / moveSpeed;
  const float d2 = glm::distance(farEnd, start) / moveSpeed;
  engine::Transform& t = transform();
  auto leg = [&t](const vec3& to, float seconds) { return tw::Move(t, to, seconds).SetEase(engine::Ease::Linear); };
  // The target set on this sequence is how the death handler finds and kills it; an endless loop
  // would not finish by itself.
  tw::NewSequence()
      .Append(leg(nearEnd, d1))
      .AppendCallback([this] { FlipStrafeMirror(); })
      .Append(leg(start, d1))
      .Append(leg(farEnd, d2))
      .AppendCallback([this] { FlipStrafeMirror(); })
      .Append(leg(start, d2))
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::tween::LoopType::Restart)
      .SetAutoKill(true)
      .SetTarget(&t)
      .SetLink(&sceneObject());
}

// Every step is an absolute rotation built from the rest pose, so the second goes to -25 degrees
// from rest, not from the 10 before it, and repeated shots add no drift. The sequence lasts 0.4 s
// and is built once, paused, with auto-kill off so that PlayRecoil can restart it.
void Enemy::BuildRecoilSequence() {
  if (!projectileThrower) return;
  engine::Transform& gun = projectileThrower->transform();
  _recoilRestRotation = gun.LocalRotation();
  const engine::quat rest = _recoilRestRotation;
  const vec3 right(1.f, 0.f, 0.f);
  _recoilSequence = tw::NewSequence()
                        .Append(tw::RotateLocal(gun, rest * engine::AngleAxis(10.f, right), 0.1f))
                        .Append(tw::RotateLocal(gun, rest * engine::AngleAxis(-25.f, right), 0.2f))
                        .Append(tw::RotateLocal(gun, rest, 0.1f))
                        .OnStart([&gun, rest] { gun.SetLocalRotation(rest); })
                        .SetAutoKill(false)
                        .SetLink(&sceneObject())
                        .Pause();
}

void Enemy::PlayRecoil() {
  // Also covers an enemy whose sequence was never built.
  if (!_recoilSequence.IsActive()) return;
  // A shot can arrive before the 0.4 s are over; the running recoil is finished and the gun put
  // back to rest, so the next starts from the same pose.
  if (_recoilSequence.IsPlaying()) _recoilSequence.Complete(true);
  if (projectileThrower) projectileThrower->transform().SetLocalRotation(_recoilRestRotation);
  _recoilSequence.Restart().Play();
}

void Enemy::OnProjectileHit(const vec3&, float damage) { GetHealthSystem()->TakeDamage(damage); }

void Enemy::HealthSystem_OnBecomeDead() {
  if (_isDead) return;  // a hit that still reached a dead enemy changes nothing
  // Set before the event goes out, so a listener that causes another death report finds the
  // handler already closed.
  _isDead = true;
  OnBecomeDead.Invoke(*this);
  // Ends the strafe before the sink is built; otherwise both would write the same position.
  tw::KillTarget(&transform());
  if (isMoving && playerAnimatorController) playerAnimatorController->SetMovingAnim(false);
  ShowHealth(GetHealthSystem()->CurrentHealth());
  SetActiveState(false);
  if (projectileThrower) projectileThrower->sceneObject().SetActive(false);
  if (capsuleCollider) capsuleCollider->SetEnabled(false);
  if (ikController) ikController->ResetAllIK();
  if (playerAnimatorController) playerAnimatorController->SetDeadAnim();

  engine::Transform& t = transform();
  const float sunkY = t.Position().y - 3.f;
  engine::SceneObject* self = &sceneObject();
  auto sequence = tw::NewSequence();
  // The fade is appended, so it delays the burial: with the default durations the object goes
  // after 0.65 + 1 + 1 = 2.65 s, or after 2 s without a text.
  if (healthDisplayer) {
    engine::Text3D* text = healthDisplayer;
    sequence.Append(tw::To([text] { return text->color; }, [text](engine::vec4 c) { text->color = c; },
                           engine::vec4(0.f), enemyFadeInToBackgroundDuration * 0.65f));
  }
  sequence.AppendInterval(buryStartDelay)
      .Append(tw::MoveY(t, sunkY, buryDuration).SetEase(engine::Ease::InSine))
      .OnComplete([self] { self->scene().Destroy(self); })
      .SetLink(self);
  // Takes effect at the moment of death, as the sequence above only plays out over later frames.
  if (skinnedMeshRenderer && deadMaterial) skinnedMeshRenderer->SetSharedMaterial(deadMaterial);
}

void Enemy::OnDestroyed() {
  _subscriptions.Clear();
  OnBecomeDead.Clear();
}

}  // namespace game
