/*
 * Turns projectile damage into gate levels and keeps the labels, icons and turret in step with
 * them. Hits come in through OnProjectileHit and go to IncreaseProgress, where _progress and
 * _target both count within the current level, not from the first one. Initialize comes before any
 * hit, since it sets the level cap and the first target. Events are raised partway through a
 * change, so listeners run before the labels are rewritten.
 */
#include "game/elements/SwordGate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/SwordGateBoxUI.h"
#include "game/elements/SwordGateGameplay.h"
#include "game/elements/Turret.h"
#include "game/feedback/AudioManager.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "game/player/ProjectileThrower.h"
#include "game/runner/RunnerLevelObjectTransform.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

using engine::vec3;

game::RunnerLevelObjectTransform* SwordGate::RunnerLevelObjectTransform() {
  // The component is looked up once and kept; a failed lookup is tried again on the next call.
  if (!_runnerLevelObjectTransform) _runnerLevelObjectTransform = GetComponent<game::RunnerLevelObjectTransform>();
  return _runnerLevelObjectTransform;
}

float SwordGate::LevelTarget(int readableLevel) {
  const auto& table = GameConfigs::Instance().SwordGateProgressPerLevel;
  // Level 2 reads entry 0 and level 3 reads entry 1; the lower bound keeps level 1 from asking for
  // entry -1.
  return static_cast<float>(GenericUtilities::GetContinousData(table, std::max(readableLevel - 2, 0)));
}

void SwordGate::Initialize(int maxLevelIndex) {
  // Turns a zero-based index into a level counted from one: index 4 allows levels 1 to 5, and a
  // negative index still allows level 1.
  _maxLevelReadableLinearLevelIndex = std::max(maxLevelIndex, 0) + 1;
  _boxes.clear();
  readableLinearLevel = std::clamp(readableLinearLevel, 1, _maxLevelReadableLinearLevelIndex);
  if (turret) {
    turret->Initialize();
    turret->SetActiveState(true);
  }
  if (gateBoxUITemplate && swordIconsContainer)
    for (int i = 0; i < rewardSwordCount; ++i)
      if (SwordGateBoxUI* box = engine::Spawn(gateBoxUITemplate, &swordIconsContainer->sceneObject()))
        _boxes.push_back(box);
  // Runs after the boxes are spawned, since it fills only those already in _boxes.
  SetBoxIcons();
  _progress = 0.f;
  _target = LevelTarget(readableLinearLevel + 1);
  UpdateLabels();
  ApplyColouring();
  _isInitialized = true;
}

void SwordGate::SetBoxIcons() {
  const engine::ui::SpriteId icon =
      OnSwordVisualIconForLevelRequested ? OnSwordVisualIconForLevelRequested(readableLinearLevel) : engine::ui::SpriteId{};
  for (SwordGateBoxUI* box : _boxes)
    if (box) box->Set(icon);
}

void SwordGate::UpdateLabels() {
  // At the highest level both labels show the same number, because the next level is capped.
  if (currentLevelText) currentLevelText->SetText(std::to_string(readableLinearLevel));
  if (nextLevelText)
    nextLevelText->SetText(std::to_string(std::min(readableLinearLevel + 1, _maxLevelReadableLinearLevelIndex)));
  // A target of 0 (an empty progress table) reads as a full bar.
  if (progressFillBar) progressFillBar->SetFillAmount(_target > 0.f ? _progress / _target : 1.f);
}

void SwordGate::ApplyColouring() {
  const auto& material = GameConfigs::Instance().SwordGateBodyMaterial;
  if (!material) return;
  // The turret takes only the material's colour, while the gate's own parts share the material
  // itself.
  if (turret) turret->SetActiveTurretVisualGroundedMeshRendererColor(material->Color());
  for (engine::MeshRenderer* part : {body, leftStick, rightStick})
    if (part) part->SetSharedMaterial(material);
}

void SwordGate::IncreaseProgress(float increaseProgressInput, const vec3& hitContactPoint) {
  if (_isReachedMaxTargetLevel) return;
  _progress += increaseProgressInput;
  if (_progress >= _target) {
    readableLinearLevel += 1;
    if (readableLinearLevel < _maxLevelReadableLinearLevelIndex) {
      // With a target of 10, progress 8 and a hit of 5, the level rises and 3 is carried over. A
      // carry that already exceeds the new target waits for the next hit to raise the level again.
      _progress -= _target;
      _target = LevelTarget(readableLinearLevel + 1);
    } else {
      _progress = _target;
      // Set before the event, so a listener that adds progress returns at once instead of
      // levelling again.
      _isReachedMaxTargetLevel = true;
      OnNoMoreTargetProgressLeft.Invoke(*this);
      // The manager drops the gate from its list during the event above, so no later distance
      // update would release the lock; it has to be released here.
      if (turret) turret->DisableLockToTarget();
    }
    SetBoxIcons();
  }
  // Raised for every accepted hit, whether or not the level rose, and also for the one that
  // reaches the top.
  OnProgressIncreased.Invoke(*this, transform().Position(), hitContactPoint);
  UpdateLabels();
}

void SwordGate::OnProjectileHit(const vec3& projectilePosition, float damage) {
  IncreaseProgress(damage, projectilePosition);
}

bool SwordGate::IsInShootingZone(const vec3& mainPlayerWorldPosition) const {
  ProjectileThrower* thrower = turret ? turret->projectileThrower : nullptr;
  // The range check below reads the thrower's stats, so a gate without them has no zone.
  if (!thrower || !thrower->HasStats()) return false;
  const GameConfigs& configs = GameConfigs::Instance();
  const vec3 local =
      transform().InverseTransformPoint(vec3(mainPlayerWorldPosition.x, 0.f, mainPlayerWorldPosition.z));
  // Positive in front of the gate: a local z of -12 is 12 ahead. The offset setting is a full
  // width, so 6 allows x from -3 to 3.
  const float ahead = -local.z;
  return configs.MathGateTurretDetectNearDistance <= ahead && ahead <= thrower->Stats().Range.FinalValue() &&
         std::fabs(local.x) <= configs.MathGateTurretDetectOffset * 0.5f;
}

void SwordGate::TryShootMainPlayer(const vec3& mainPlayerWorldPosition) {
  if (!turret) return;
  if (IsInShootingZone(mainPlayerWorldPosition))
    turret->EnableLockToTarget(mainPlayerWorldPosition);
  else
    turret->DisableLockToTarget();
}

void SwordGate::UpdateBoxesTexts() {
  GunDataCollectionManager* gunData = SwordGateGameplay::GunDataManager();
  if (!gunData) {
    engine::LogWarning("SwordGate: no gun data to show in the boxes");
    return;
  }
  // Gun data counts levels from zero, so readable level 1 asks for index 0.
  const GunData gun = gunData->GetGunData(GunType::Main, readableLinearLevel - 1);
  // Rounds down, so 12.9 damage is shown as 12.
  const int damage = static_cast<int>(std::floor(SwordGateGameplay::GetFinalDamageIfEquippedGunData(gun)));
  for (SwordGateBoxUI* box : _boxes)
    if (box) box->SetTexts(gun.deflectCount, damage);
}

std::pair<int, int> SwordGate::Consume() {
  if (_isConsumed) return {readableLinearLevel, 0};
  // Set before the event, so a listener that calls Consume again gets a reward of 0 and the swords
  // aren't given twice.
  _isConsumed = true;
  OnConsumed.Invoke(*this);
  if (boxCollider) boxCollider->SetEnabled(false);
  if (canvas) canvas->SetEnabled(false);
  if (consumeParticle) consumeParticle->Play();
  AudioManager::PlaySound(SoundID::HitGate, true, 1.f, false);
  return {readableLinearLevel, rewardSwordCount};
}

void SwordGate::Revalidate() {
  if (game::RunnerLevelObjectTransform* placement = RunnerLevelObjectTransform()) placement->UpdateTransform();
}

void SwordGate::OnDestroyed() {
  // Lets go of the listeners, including the manager's callbacks, which hold a pointer to the
  // manager.
  OnNoMoreTargetProgressLeft.Clear();
  OnProgressIncreased.Clear();
  OnSwordVisualIconForLevelRequested = nullptr;
  OnConsumed.Clear();
}

}  // namespace game
