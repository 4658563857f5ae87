/*
 * Defines the one live set of tuning values and the table that lists its fields with the numbers
 * each may take. Readers go through Instance(), which returns what was installed last: an object
 * that put itself in with Initialize(), or a copy made by InstallCopy(). With nothing installed it
 * falls back to a copy of the defaults. ApplyRemoteConfig() writes over the object it is called
 * on, so it reaches readers only when that object is the live one. An object from Initialize() is
 * held by plain pointer and must stay alive until it is replaced or cleared.
 */
#include "game/core/config/GameConfigs.h"

#include "engine/core/Assert.h"
#include "game/core/config/RemoteConfigHelper.h"

namespace game {
namespace {

// The ranges of the field table. They are wide on purpose: a designer may tune far outside the
// shipped feel; they only shut out values that crash the game, exhaust its memory or stall it.
constexpr double kIntMax = 2147483647.0;
// 1e9 is 512 * 1953125 and the second factor fits a float's 24 significant bits, hence exact. Two
// such amounts still add up to 2e9, under the int limit of 2147483647.
constexpr double kMoney = 1e9;          // stays exact in the float wallet, far below the int limit
constexpr double kHealth = 1e6;         // health, progress, damage: a table's growth stays within int
constexpr double kCount = 1000.0;       // counts and ratios that multiply work per event
// Each use pairs it with its negative, so a percent may lower a value as well as raise it; the
// bound amounts to a factor of 10000.
constexpr double kPercent = 1e6;
// Between 65536 and 131072 neighbouring floats lie 1/128 apart, a little under a centimetre; ten
// times further along the step would be 1/16.
constexpr double kRoadDistance = 1e5;   // float keeps centimetres this far along the road
constexpr double kNearDistance = 1000.0;
constexpr double kHitRadius = 10.0;     // each step a sweep looks up every grid cell its radius covers
constexpr double kShotRange = 10000.0;
// At 0 the runner never reaches the end of the road; below a walk a level takes hours.
constexpr double kLeastRunSpeed = 0.5;
constexpr double kRunSpeed = 1000.0;
constexpr double kEaseRate = 10000.0;
constexpr double kTurnSpeed = 1e5;      // degrees per second
constexpr double kAngle = 360.0;
// A projectile that does not move never spends its range and is never released.
constexpr double kLeastShotSpeed = 0.1;
constexpr double kShotSpeed = 10000.0;
constexpr double kShotsPerSecond = 1000.0;
// The pre-ending road is stretched to gap + rows * step metres and meshed along its length: with
// these bounds it stays under 70 km (a few tens of MB) however the three are combined.
constexpr double kPreEndingGap = 1000.0;
// The longest road is 1000 + 600 * 100 = 61000 metres, inside the 70 km above. Raising one of the
// three bounds means working this sum out again.
constexpr double kPreEndingRowStep = 100.0;
constexpr double kPreEndingRows = 600.0;  // the road holds at most 600 blocks
// Shared by the speed-up and the slow-down multiplier, so each may lie on either side of 1 but not
// at zero or below.
constexpr double kLeastSpeedFactor = 0.05;  // a band that stops the runner would hold it for ever
constexpr double kSpeedFactor = 100.0;
constexpr double kShake = 100.0;
constexpr double kExplosion = 1e5;      // larger impulses throw debris to infinity
constexpr double kSeconds = 60.0;
constexpr double kLeastLoopSeconds = 0.05;  // a looping swing of no length would loop without end

// owned is either empty or the very object instance points to; the functions that change one keep
// the other in step. With owned empty, a non-null instance belongs to someone else.
struct LiveConfigs {
  GameConfigs* instance = nullptr;
  std::shared_ptr<GameConfigs> owned;  // set when the live object is a copy we made
};

// Function-local, so the state exists on first use even when a static initialiser in another file
// asks for the configs.
LiveConfigs& Live() {
  static LiveConfigs live;
  return live;
}

}  // namespace

void GameConfigs::Initialize() {
  LiveConfigs& live = Live();
  // A copy from InstallCopy() may call this on itself; dropping owned then could destroy the
  // object while it runs. In the other cases the old copy is no longer the live one and is let go.
  if (live.owned.get() != this) live.owned.reset();
  live.instance = this;
}

void GameConfigs::ApplyRemoteConfig(const engine::RemoteConfig& source) {
  // The table marks AutoRemoteConfig as never bound remotely, so a remote value cannot switch the
  // rule that this very pass follows.
  RemoteConfigHelper::ApplyRemoteConfigForInstance(*this, AutoRemoteConfig, {}, source);
  // Set whatever the source contained: it says that the pass ran, not that a value changed.
  _isRemoteConfigApplied = true;
}

// The reference is good only while the live object exists, so do not keep it across an
// InstallCopy() or ClearInstance().
GameConfigs& GameConfigs::Instance() {
  LiveConfigs& live = Live();
  if (!live.instance) {
    // The condition is already known to be false here; testing it again makes the assertion fail
    // with its message. If the program goes on, the copy of the defaults becomes the live object,
    // so later calls skip this branch.
    DR_ASSERT(live.instance, "GameConfigs read before the tuning was installed; the default values are used");
    InstallCopy(GameConfigs{});
  }
  return *live.instance;
}

// Asks without side effects, whereas Instance() would install the defaults.
bool GameConfigs::HasInstance() { return Live().instance != nullptr; }

// The live object is a separate copy, so remote values applied to it leave the asset as authored.
// The result shares ownership with the store: a caller that keeps it still has a valid object
// after another install, though no longer the live one.
std::shared_ptr<GameConfigs> GameConfigs::InstallCopy(const GameConfigs& asset) {
  // Copied before the old object is released, so passing the current live object as the asset
  // works too.
  auto copy = std::make_shared<GameConfigs>(asset);
  LiveConfigs& live = Live();
  live.owned = copy;
  live.instance = copy.get();
  return copy;
}

// Forgets the live object. One that came through Initialize() is not destroyed; a copy is, unless
// a caller still holds it.
void GameConfigs::ClearInstance() {
  LiveConfigs& live = Live();
  live.instance = nullptr;
  live.owned.reset();
}

// The table is built on the first call and lives to the end of the program, so pointers from
// FindField() into it stay valid. A field missing from it is not seen by code that walks the
// table.
const FieldTable<GameConfigs>& GameConfigs::Fields() {
  // Both bounds are inclusive: StartingMoney takes 0 and 1e9 but refuses -1. A minimum above 0
  // shuts zero out too, as with EvolveProgressTargetPerLevel at 1 or MathGateLayeredMaxHealth at
  // 0.01. Rows made with DR_FIELD, such as switches and materials, carry no bounds. The name text
  // comes from the member itself, so renaming a member also changes the name that lookups compare.
  static const FieldTable<GameConfigs> table = {
      DR_FIELD(GameConfigs, AutoRemoteConfig, kDiscardRemoteConfig),
      DR_FIELD_IN(GameConfigs, LevelSkipCountAtRepeat, 0, kIntMax),
      DR_FIELD_IN(GameConfigs, StartingMoney, 0, kMoney),
      DR_FIELD_IN(GameConfigs, LevelCompleteRewardAmountMoney, 0, kMoney),
      DR_FIELD(GameConfigs, MainPlayerIsHand),
      DR_FIELD_IN(GameConfigs, MainPlayerStartDistance, 0, kRoadDistance),
      DR_FIELD_IN(GameConfigs, MainPlayerRunnerForwardSpeed, kLeastRunSpeed, kRunSpeed),
      DR_FIELD_IN(GameConfigs, MainPlayerRunnerMoveTweenSpeed, 0, kEaseRate),
      DR_FIELD_IN(GameConfigs, MainPlayerMiniGameForwardSpeed, kLeastRunSpeed, kRunSpeed),
      DR_FIELD_IN(GameConfigs, MainPlayerMiniGameMoveTweenSpeed, 0, kEaseRate),
      DR_FIELD_IN(GameConfigs, MainPlayerAngularSpeed, -kTurnSpeed, kTurnSpeed),
      DR_FIELD_IN(GameConfigs, MainPlayerInputRadiusInInch, 0.01, 100),
      DR_FIELD_IN(GameConfigs, MainPlayerProjectileTravelSpeed, kLeastShotSpeed, kShotSpeed),
      DR_FIELD_IN(GameConfigs, DeflectMoveDuration, 0, kSeconds),
      DR_FIELD_IN(GameConfigs, DeflectRestDuration, 0, kSeconds),
      DR_FIELD_IN(GameConfigs, DeflectReturnDuration, 0, kSeconds),
      DR_FIELD_IN(GameConfigs, EnemyKillRewardDropRadius, 0, 100),
      DR_FIELD_IN(GameConfigs, EnemyProjectileTravelSpeed, kLeastShotSpeed, kShotSpeed),
      DR_FIELD_IN(GameConfigs, ProjectileStandardHitRadius, 0, kHitRadius),
      DR_FIELD_IN(GameConfigs, ProjectileDigiHitRadius, 0, kHitRadius),
      DR_FIELD_IN(GameConfigs, MainGunPowerPercentPerLevel, -kPercent, kPercent),
      DR_FIELD_IN(GameConfigs, MainGunRatePercentPerLevel, -kPercent, kPercent),
      DR_FIELD_IN(GameConfigs, MainGunRangePercentPerLevel, -kPercent, kPercent),
      DR_FIELD_IN(GameConfigs, MainGunDeflectCountPerLevel, 0, kCount),
      DR_FIELD_IN(GameConfigs, GunStatMinPercent, -kPercent, kPercent),
      DR_FIELD_IN(GameConfigs, GunStatMaxPercent, -kPercent, kPercent),
      DR_FIELD(GameConfigs, ProjectileDeflectAsNumberModel),
      DR_FIELD_IN(GameConfigs, GunMinPowerDamage, 0, kHealth),
      DR_FIELD_IN(GameConfigs, GunMaxPowerDamage, 0, kHealth),
      DR_FIELD_IN(GameConfigs, GunMinRateProjectileCount, 0, kShotsPerSecond),
      DR_FIELD_IN(GameConfigs, GunMaxRateProjectileCount, 0, kShotsPerSecond),
      DR_FIELD_IN(GameConfigs, GunMinRangeDistance, 0, kShotRange),
      DR_FIELD_IN(GameConfigs, GunMaxRangeDistance, 0, kShotRange),
      DR_FIELD_IN(GameConfigs, GunCriticalRatio, 0, kCount),
      DR_FIELD_IN(GameConfigs, PreEndingRoadInitialSpace, 0, kPreEndingGap),
      DR_FIELD_IN(GameConfigs, PreEndingRoadZForwardDistanceJump, 0, kPreEndingRowStep),
      DR_FIELD_IN(GameConfigs, PreEndingRoadDepth, 0, kPreEndingRows),
      DR_FIELD_IN(GameConfigs, PreEndingRoadBreakableHorizontalCount, 0, kPreEndingRows, kDiscardRemoteConfig),
      DR_FIELD_IN(GameConfigs, PreEndingRoadDepthMax, 0, kPreEndingRows),
      DR_FIELD_IN(GameConfigs, PreEndingRoadBreakableHealth, 0, kHealth),
      DR_FIELD_IN(GameConfigs, PreEndingRoadBreakableMoneyReward, 0, kHealth),
      DR_FIELD_IN(GameConfigs, PreEndingRoadTurretDetectOffset, 0, kNearDistance),
      DR_FIELD_IN(GameConfigs, ObstacleHitCount, 0, kHealth),
      DR_FIELD_IN(GameConfigs, SpeedBandSpeedUpMultiplier, kLeastSpeedFactor, kSpeedFactor),
      DR_FIELD_IN(GameConfigs, SpeedBandSlowDownMultiplier, kLeastSpeedFactor, kSpeedFactor),
      DR_FIELD_IN(GameConfigs, CameraRunnerModeDistance, -kNearDistance, kNearDistance),
      DR_FIELD_IN(GameConfigs, CameraRunnerModeHeight, -kNearDistance, kNearDistance),
      DR_FIELD_IN(GameConfigs, CameraRunnerModeTiltAngle, -kAngle, kAngle),
      DR_FIELD_IN(GameConfigs, CameraRunnerModePanAngle, -kAngle, kAngle),
      DR_FIELD_IN(GameConfigs, CameraRunnerModeOffsetZ, -kNearDistance, kNearDistance),
      DR_FIELD_IN(GameConfigs, CameraMiniGameModeDistance, -kNearDistance, kNearDistance),
      DR_FIELD_IN(GameConfigs, CameraMiniGameModeHeight, -kNearDistance, kNearDistance),
      DR_FIELD_IN(GameConfigs, CameraMiniGameModeTiltAngle, -kAngle, kAngle),
      DR_FIELD_IN(GameConfigs, CameraMiniGameModePanAngle, -kAngle, kAngle),
      DR_FIELD_IN(GameConfigs, CameraMiniGameModeOffsetZ, -kNearDistance, kNearDistance),
      DR_FIELD_IN(GameConfigs, CameraPreEndingModeDistance, -kNearDistance, kNearDistance),
      DR_FIELD_IN(GameConfigs, CameraPreEndingModeHeight, -kNearDistance, kNearDistance),
      DR_FIELD_IN(GameConfigs, CameraPreEndingModeTiltAngle, -kAngle, kAngle),
      DR_FIELD_IN(GameConfigs, CameraPreEndingModePanAngle, -kAngle, kAngle),
      DR_FIELD_IN(GameConfigs, CameraPreEndingModeOffsetZ, -kNearDistance, kNearDistance),
      DR_FIELD_IN(GameConfigs, CameraPreEndingModeFarClipDistance, 1, kRoadDistance),
      DR_FIELD_IN(GameConfigs, CameraShakeDefaultPosInfluence, 0, kShake),
      DR_FIELD_IN(GameConfigs, CameraShakeDefaultRotInfluence, 0, kShake),
      DR_FIELD_IN(GameConfigs, CameraShakeDefaultMagnitude, 0, kShake),
      DR_FIELD_IN(GameConfigs, CameraShakeDefaultRoughness, 0, kShake),
      DR_FIELD_IN(GameConfigs, CameraShakeDefaultFadeOutDuration, 0, kSeconds),
      DR_FIELD_IN(GameConfigs, CameraShakeDefaultFadeInDuration, 0, kSeconds),
      DR_FIELD_IN(GameConfigs, EvolveProgressTargetPerLevel, 1, kHealth),
      DR_FIELD_IN(GameConfigs, MiniGameMaxLevel, 0, kCount),
      DR_FIELD_IN(GameConfigs, MiniGameLevelXPs, 0, kHealth),
      DR_FIELD_IN(GameConfigs, MiniGameItemBaseMaxValue, 0, kHealth),
      DR_FIELD_IN(GameConfigs, SwordLerpSpeed, 0, kEaseRate),
      DR_FIELD_IN(GameConfigs, ActiveSwordLocalScale, 0, 100),
      DR_FIELD_IN(GameConfigs, SwordGateProgressPerLevel, 1, kHealth),
      DR_FIELD(GameConfigs, SwordGateBodyMaterial),
      DR_FIELD_IN(GameConfigs, MathGateRevealToHiddenGateRequiredHitCount, 0, kHealth),
      DR_FIELD_IN(GameConfigs, MathGateTurretDetectNearDistance, 0, kNearDistance),
      DR_FIELD_IN(GameConfigs, MathGateTurretDetectOffset, 0, kNearDistance),
      DR_FIELD(GameConfigs, MathGatePowerBodyMaterial),
      DR_FIELD_IN(GameConfigs, MathGatePowerEffectMultiplier, -kPercent, kPercent),
      DR_FIELD(GameConfigs, MathGateRateBodyMaterial),
      DR_FIELD_IN(GameConfigs, MathGateRateEffectMultiplier, -kPercent, kPercent),
      DR_FIELD(GameConfigs, MathGateRangeBodyMaterial),
      DR_FIELD_IN(GameConfigs, MathGateRangeEffectMultiplier, -kPercent, kPercent),
      DR_FIELD_IN(GameConfigs, MathGateLayeredMaxHealth, 0.01, kHealth),
      DR_FIELD_IN(GameConfigs, MathGateLayeredExplosionForce, 0, kExplosion),
      DR_FIELD_IN(GameConfigs, MathGateLayeredExplosionRadius, 0, kNearDistance),
      DR_FIELD_IN(GameConfigs, MathGateLayeredExplosionUpwardModifier, -kNearDistance, kNearDistance),
      DR_FIELD(GameConfigs, EnableMathGateLimit),
      DR_FIELD_IN(GameConfigs, MathGateLimits, 0, kMoney),
      DR_FIELD(GameConfigs, EnableMathGateMinimumLimit),
      DR_FIELD_IN(GameConfigs, TurretProjectileTravelSpeed, kLeastShotSpeed, kShotSpeed),
      DR_FIELD_IN(GameConfigs, TurretInitialAngularRotation, -kAngle, kAngle),
      DR_FIELD_IN(GameConfigs, TurretAngularRotationSpeed, -kTurnSpeed, kTurnSpeed),
      DR_FIELD_IN(GameConfigs, TurretVisualLevelRatioProgress, -kPercent, kPercent),
      DR_FIELD_IN(GameConfigs, EvolveTurretArmyCratesHealths, 0, kHealth),
      DR_FIELD_IN(GameConfigs, EvolveTurretArmyCratesEvolveValues, 0, kHealth),
      DR_FIELD_IN(GameConfigs, EvolveTurretDetectNearDistance, 0, kNearDistance),
      DR_FIELD_IN(GameConfigs, EvolveTurretDetectOffset, 0, kNearDistance),
      DR_FIELD(GameConfigs, EnableBonusMoneyFinishPanelStage),
      DR_FIELD_IN(GameConfigs, FinishBonusMoneyPointerRotateDuration, kLeastLoopSeconds, kSeconds),
      DR_FIELD_IN(GameConfigs, FinishBonusMoneyBarMultipliers, 0, kCount),
      DR_FIELD_IN(GameConfigs, FinishBonusMoneyRewardRandomnessPercent, 0, 100),
      DR_FIELD_IN(GameConfigs, ConveyorBeltSlideSpeed, kLeastRunSpeed, kRunSpeed),
      DR_FIELD(GameConfigs, OfferPopupsDisplayRealValues),
      DR_FIELD_IN(GameConfigs, OfferPopupsRealValueMultiplier, -kPercent, kPercent),
      DR_FIELD(GameConfigs, OfferPopupsCanBeShownIfClaimedAtSameLevel),
      DR_FIELD(GameConfigs, EnableMathGateLimitPopup),
      DR_FIELD(GameConfigs, MathGateLimitPopupCanShownAtSessionStart),
      DR_FIELD_IN(GameConfigs, MathGateLimitPopupShownReadableLevelIndexes, 1, kIntMax),
      DR_FIELD(GameConfigs, EnableExamplePopup),
      DR_FIELD(GameConfigs, ExamplePopupCanShownAtSessionStart),
      DR_FIELD_IN(GameConfigs, ExamplePopupShownReadableLevelIndexes, 1, kIntMax),
      DR_FIELD_IN(GameConfigs, HapticIntervalLimit, 0, kSeconds),
      DR_FIELD_IN(GameConfigs, AddCurrencyCheatAmount, 0, kMoney),
      DR_FIELD(GameConfigs, EnableDebugPanel),
      DR_FIELD(GameConfigs, EnableCursorImage, kDiscardRemoteConfig),
      DR_FIELD_IN(GameConfigs, BackgroundDesaturation, -kPercent, kPercent),
      DR_FIELD(GameConfigs, HideUnnecessaryUI, kDiscardRemoteConfig),
  };
  return table;
}

}  // namespace game
