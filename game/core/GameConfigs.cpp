/*
 * Keeps one process-wide live configuration and lists its fields for code that walks them by name.
 * A single record holds a raw pointer to the live object and, when that object is a copy made
 * here, the shared pointer that owns it. InstallCopy and Initialize fill the record, Instance
 * reads it and ClearInstance empties it. ApplyRemoteConfig changes only the object it is called
 * on, so values bound to one object do not reach a copy later installed from another. A reference
 * from Instance lasts only as long as that object, so fetch it again after an install.
 */
#include "game/core/GameConfigs.h"

#include "engine/core/Assert.h"
#include "game/core/RemoteConfigHelper.h"

namespace game {
namespace {

// Readers go through `instance` alone; `owned` only controls lifetime. When `owned` is set both
// refer to the same object, and when it is empty a non-null `instance` belongs to someone else.
struct LiveConfigs {
  GameConfigs* instance = nullptr;
  std::shared_ptr<GameConfigs> owned;  // set when the live object is a copy we made
};

// The record is built on the first call, so code that runs during static initialisation can
// already use it.
LiveConfigs& Live() {
  static LiveConfigs live;
  return live;
}

}  // namespace

// Makes an object live without taking ownership, unless it is the copy already held here.
void GameConfigs::Initialize() {
  LiveConfigs& live = Live();
  // A previously owned copy is let go, but not when this object is that copy: resetting then could
  // destroy the object whose method is running.
  if (live.owned.get() != this) live.owned.reset();
  live.instance = this;
}

// The empty third argument means that no key prefix is given. AutoRemoteConfig is itself flagged
// kDiscardRemoteConfig, so the remote source cannot change the switch that governs its own
// binding.
void GameConfigs::ApplyRemoteConfig(const engine::RemoteConfig& source) {
  RemoteConfigHelper::ApplyRemoteConfigForInstance(*this, AutoRemoteConfig, {}, source);
  // GameManager::InitializeAfterLoading tests this flag, which limits its binding to once per live
  // object.
  _isRemoteConfigApplied = true;
}

// The fallback goes through InstallCopy, so the defaults become the live object and HasInstance is
// true from then on; GameManager::Start would then keep them instead of copying its own asset.
GameConfigs& GameConfigs::Instance() {
  LiveConfigs& live = Live();
  if (!live.instance) {
    DR_ASSERT(live.instance, "GameConfigs read before the tuning was installed; the default values are used");
    InstallCopy(GameConfigs{});
  }
  // `live` refers to the shared record, so the pointer that InstallCopy has just stored is visible
  // here.
  return *live.instance;
}

// Asks without side effects, whereas Instance would assert and install defaults when nothing is
// live.
bool GameConfigs::HasInstance() { return Live().instance != nullptr; }

// The copy takes every member, including the private applied flag, so a copy of an already bound
// object also counts as bound. Material handles are shared pointers: the copy refers to the same
// materials, not to duplicates.
std::shared_ptr<GameConfigs> GameConfigs::InstallCopy(const GameConfigs& asset) {
  // Copied before the old owner is replaced, so `asset` may be the current live object itself.
  auto copy = std::make_shared<GameConfigs>(asset);
  LiveConfigs& live = Live();
  // Drops this record's hold on the previous copy, which survives only if a caller kept the
  // pointer returned for it.
  live.owned = copy;
  live.instance = copy.get();
  return copy;
}

// Anyone still holding the pointer from InstallCopy keeps that object, but it is no longer live.
void GameConfigs::ClearInstance() {
  LiveConfigs& live = Live();
  live.instance = nullptr;
  live.owned.reset();
}

// Built once, on first use, and never changed afterwards, so entry pointers returned by FindField
// stay valid. A new public field needs its own line here, at its place in the declaration order,
// or code that walks the table will not see it.
const FieldTable<GameConfigs>& GameConfigs::Fields() {
  // DR_FIELD(GameConfigs, StartingMoney) expands to the name "StartingMoney", the pointer
  // &GameConfigs::StartingMoney and no flags. The name is the member's spelling, so renaming a
  // member also renames its remote key. The member's type selects the FieldMember alternative, and
  // a type that is not listed there does not compile.
  static const FieldTable<GameConfigs> table = {
      DR_FIELD(GameConfigs, AutoRemoteConfig, kDiscardRemoteConfig),
      DR_FIELD(GameConfigs, LevelSkipCountAtRepeat),
      DR_FIELD(GameConfigs, StartingMoney),
      DR_FIELD(GameConfigs, LevelCompleteRewardAmountMoney),
      DR_FIELD(GameConfigs, MainPlayerIsHand),
      DR_FIELD(GameConfigs, MainPlayerStartDistance),
      DR_FIELD(GameConfigs, MainPlayerRunnerForwardSpeed),
      DR_FIELD(GameConfigs, MainPlayerRunnerMoveTweenSpeed),
      DR_FIELD(GameConfigs, MainPlayerMiniGameForwardSpeed),
      DR_FIELD(GameConfigs, MainPlayerMiniGameMoveTweenSpeed),
      DR_FIELD(GameConfigs, MainPlayerAngularSpeed),
      DR_FIELD(GameConfigs, MainPlayerInputRadiusInInch),
      DR_FIELD(GameConfigs, MainPlayerProjectileTravelSpeed),
      DR_FIELD(GameConfigs, DeflectMoveDuration),
      DR_FIELD(GameConfigs, DeflectRestDuration),
      DR_FIELD(GameConfigs, DeflectReturnDuration),
      DR_FIELD(GameConfigs, EnemyKillRewardDropRadius),
      DR_FIELD(GameConfigs, EnemyProjectileTravelSpeed),
      DR_FIELD(GameConfigs, ProjectileStandardHitRadius),
      DR_FIELD(GameConfigs, ProjectileDigiHitRadius),
      DR_FIELD(GameConfigs, MainGunPowerPercentPerLevel),
      DR_FIELD(GameConfigs, MainGunRatePercentPerLevel),
      DR_FIELD(GameConfigs, MainGunRangePercentPerLevel),
      DR_FIELD(GameConfigs, MainGunDeflectCountPerLevel),
      DR_FIELD(GameConfigs, GunStatMinPercent),
      DR_FIELD(GameConfigs, GunStatMaxPercent),
      DR_FIELD(GameConfigs, ProjectileDeflectAsNumberModel),
      DR_FIELD(GameConfigs, GunMinPowerDamage),
      DR_FIELD(GameConfigs, GunMaxPowerDamage),
      DR_FIELD(GameConfigs, GunMinRateProjectileCount),
      DR_FIELD(GameConfigs, GunMaxRateProjectileCount),
      DR_FIELD(GameConfigs, GunMinRangeDistance),
      DR_FIELD(GameConfigs, GunMaxRangeDistance),
      DR_FIELD(GameConfigs, GunCriticalRatio),
      DR_FIELD(GameConfigs, PreEndingRoadInitialSpace),
      DR_FIELD(GameConfigs, PreEndingRoadZForwardDistanceJump),
      DR_FIELD(GameConfigs, PreEndingRoadDepth),
      DR_FIELD(GameConfigs, PreEndingRoadBreakableHorizontalCount, kDiscardRemoteConfig),
      DR_FIELD(GameConfigs, PreEndingRoadDepthMax),
      DR_FIELD(GameConfigs, PreEndingRoadBreakableHealth),
      DR_FIELD(GameConfigs, PreEndingRoadBreakableMoneyReward),
      DR_FIELD(GameConfigs, PreEndingRoadTurretDetectOffset),
      DR_FIELD(GameConfigs, ObstacleHitCount),
      DR_FIELD(GameConfigs, SpeedBandSpeedUpMultiplier),
      DR_FIELD(GameConfigs, SpeedBandSlowDownMultiplier),
      DR_FIELD(GameConfigs, CameraRunnerModeDistance),
      DR_FIELD(GameConfigs, CameraRunnerModeHeight),
      DR_FIELD(GameConfigs, CameraRunnerModeTiltAngle),
      DR_FIELD(GameConfigs, CameraRunnerModePanAngle),
      DR_FIELD(GameConfigs, CameraRunnerModeOffsetZ),
      DR_FIELD(GameConfigs, CameraMiniGameModeDistance),
      DR_FIELD(GameConfigs, CameraMiniGameModeHeight),
      DR_FIELD(GameConfigs, CameraMiniGameModeTiltAngle),
      DR_FIELD(GameConfigs, CameraMiniGameModePanAngle),
      DR_FIELD(GameConfigs, CameraMiniGameModeOffsetZ),
      DR_FIELD(GameConfigs, CameraPreEndingModeDistance),
      DR_FIELD(GameConfigs, CameraPreEndingModeHeight),
      DR_FIELD(GameConfigs, CameraPreEndingModeTiltAngle),
      DR_FIELD(GameConfigs, CameraPreEndingModePanAngle),
      DR_FIELD(GameConfigs, CameraPreEndingModeOffsetZ),
      DR_FIELD(GameConfigs, CameraPreEndingModeFarClipDistance),
      DR_FIELD(GameConfigs, CameraShakeDefaultPosInfluence),
      DR_FIELD(GameConfigs, CameraShakeDefaultRotInfluence),
      DR_FIELD(GameConfigs, CameraShakeDefaultMagnitude),
      DR_FIELD(GameConfigs, CameraShakeDefaultRoughness),
      DR_FIELD(GameConfigs, CameraShakeDefaultFadeOutDuration),
      DR_FIELD(GameConfigs, CameraShakeDefaultFadeInDuration),
      DR_FIELD(GameConfigs, EvolveProgressTargetPerLevel),
      DR_FIELD(GameConfigs, MiniGameMaxLevel),
      DR_FIELD(GameConfigs, MiniGameLevelXPs),
      DR_FIELD(GameConfigs, MiniGameItemBaseMaxValue),
      DR_FIELD(GameConfigs, SwordLerpSpeed),
      DR_FIELD(GameConfigs, ActiveSwordLocalScale),
      DR_FIELD(GameConfigs, SwordGateProgressPerLevel),
      DR_FIELD(GameConfigs, SwordGateBodyMaterial),
      DR_FIELD(GameConfigs, MathGateRevealToHiddenGateRequiredHitCount),
      DR_FIELD(GameConfigs, MathGateTurretDetectNearDistance),
      DR_FIELD(GameConfigs, MathGateTurretDetectOffset),
      DR_FIELD(GameConfigs, MathGatePowerBodyMaterial),
      DR_FIELD(GameConfigs, MathGatePowerEffectMultiplier),
      DR_FIELD(GameConfigs, MathGateRateBodyMaterial),
      DR_FIELD(GameConfigs, MathGateRateEffectMultiplier),
      DR_FIELD(GameConfigs, MathGateRangeBodyMaterial),
      DR_FIELD(GameConfigs, MathGateRangeEffectMultiplier),
      DR_FIELD(GameConfigs, MathGateLayeredMaxHealth),
      DR_FIELD(GameConfigs, MathGateLayeredExplosionForce),
      DR_FIELD(GameConfigs, MathGateLayeredExplosionRadius),
      DR_FIELD(GameConfigs, MathGateLayeredExplosionUpwardModifier),
      DR_FIELD(GameConfigs, EnableMathGateLimit),
      DR_FIELD(GameConfigs, MathGateLimits),
      DR_FIELD(GameConfigs, EnableMathGateMinimumLimit),
      DR_FIELD(GameConfigs, TurretProjectileTravelSpeed),
      DR_FIELD(GameConfigs, TurretInitialAngularRotation),
      DR_FIELD(GameConfigs, TurretAngularRotationSpeed),
      DR_FIELD(GameConfigs, TurretVisualLevelRatioProgress),
      DR_FIELD(GameConfigs, EvolveTurretArmyCratesHealths),
      DR_FIELD(GameConfigs, EvolveTurretArmyCratesEvolveValues),
      DR_FIELD(GameConfigs, EvolveTurretDetectNearDistance),
      DR_FIELD(GameConfigs, EvolveTurretDetectOffset),
      DR_FIELD(GameConfigs, EnableBonusMoneyFinishPanelStage),
      DR_FIELD(GameConfigs, FinishBonusMoneyPointerRotateDuration),
      DR_FIELD(GameConfigs, FinishBonusMoneyBarMultipliers),
      DR_FIELD(GameConfigs, FinishBonusMoneyRewardRandomnessPercent),
      DR_FIELD(GameConfigs, ConveyorBeltSlideSpeed),
      DR_FIELD(GameConfigs, OfferPopupsDisplayRealValues),
      DR_FIELD(GameConfigs, OfferPopupsRealValueMultiplier),
      DR_FIELD(GameConfigs, OfferPopupsCanBeShownIfClaimedAtSameLevel),
      DR_FIELD(GameConfigs, EnableMathGateLimitPopup),
      DR_FIELD(GameConfigs, MathGateLimitPopupCanShownAtSessionStart),
      DR_FIELD(GameConfigs, MathGateLimitPopupShownReadableLevelIndexes),
      DR_FIELD(GameConfigs, EnableExamplePopup),
      DR_FIELD(GameConfigs, ExamplePopupCanShownAtSessionStart),
      DR_FIELD(GameConfigs, ExamplePopupShownReadableLevelIndexes),
      DR_FIELD(GameConfigs, HapticIntervalLimit),
      DR_FIELD(GameConfigs, AddCurrencyCheatAmount),
      DR_FIELD(GameConfigs, EnableDebugPanel),
      DR_FIELD(GameConfigs, EnableCursorImage, kDiscardRemoteConfig),
      DR_FIELD(GameConfigs, BackgroundDesaturation),
      DR_FIELD(GameConfigs, HideUnnecessaryUI, kDiscardRemoteConfig),
  };
  return table;
}

}  // namespace game
