#pragma once
// GameConfigs: the game's one tuning asset. Every number, switch, per-level table and shared
// material of gameplay, camera, ending, economy and offers is a public field here.
//
// - Instance(): the live configuration, a run-time copy of the authored asset (InstallCopy), so remote
//   values and debug writes never touch the asset. Content installs the shipped tuning when it builds
//   the main scene, before any component runs; the game manager installs its own asset's copy on its
//   first frame only when nothing is live yet. Reading Instance() before anything was installed is a
//   programmer error (DR_ASSERT); past the assert (release builds, a test's hook) it installs a copy
//   of the defaults, so an early reader never dereferences nothing.
// - Fields(): the field table in declaration order (119 entries); remote keys are the field names.
//   AutoRemoteConfig, PreEndingRoadBreakableHorizontalCount, EnableCursorImage and HideUnnecessaryUI
//   are never bound remotely; the four materials are skipped because remote values cannot carry them.
// - ApplyRemoteConfig(): binds the fields with AutoRemoteConfig as the bind-all switch, then marks
//   IsRemoteConfigApplied (also when nothing was bound).
// - Per-level arrays are read with GenericUtilities::GetContinousData.
#include <memory>
#include <vector>

#include "engine/remote/RemoteConfig.h"
#include "game/core/config/FieldTable.h"

namespace game {

class GameConfigs {
 public:
  // Remote-configuration control
  bool AutoRemoteConfig = true;

  // Economy and level flow
  int LevelSkipCountAtRepeat = 0;
  int StartingMoney = 0;
  int LevelCompleteRewardAmountMoney = 100;

  // Main player
  bool MainPlayerIsHand = true;
  float MainPlayerStartDistance = 5.f;
  float MainPlayerRunnerForwardSpeed = 8.f;
  float MainPlayerRunnerMoveTweenSpeed = 8.f;
  float MainPlayerMiniGameForwardSpeed = 2.f;
  float MainPlayerMiniGameMoveTweenSpeed = 4.f;
  float MainPlayerAngularSpeed = 20.f;
  float MainPlayerInputRadiusInInch = 2.f;
  float MainPlayerProjectileTravelSpeed = 40.f;

  // Deflection timing
  float DeflectMoveDuration = 0.1f;
  float DeflectRestDuration = 0.1f;
  float DeflectReturnDuration = 0.1f;

  // Enemies and projectiles
  float EnemyKillRewardDropRadius = 2.f;
  float EnemyProjectileTravelSpeed = 35.f;
  float ProjectileStandardHitRadius = 0.05f;
  float ProjectileDigiHitRadius = 0.5f;

  // Main gun per level
  std::vector<float> MainGunPowerPercentPerLevel{0.f, 80.f, 100.f};
  std::vector<float> MainGunRatePercentPerLevel{0.f, 80.f, 100.f};
  std::vector<float> MainGunRangePercentPerLevel{0.f, 80.f, 100.f};
  std::vector<int> MainGunDeflectCountPerLevel{3, 5, 7};

  // Gun stat ranges
  float GunStatMinPercent = 0.f;
  float GunStatMaxPercent = 1000.f;
  bool ProjectileDeflectAsNumberModel = true;
  float GunMinPowerDamage = 1.f;
  float GunMaxPowerDamage = 2.f;
  float GunMinRateProjectileCount = 1.f;
  float GunMaxRateProjectileCount = 2.f;
  float GunMinRangeDistance = 1.f;
  float GunMaxRangeDistance = 2.f;
  float GunCriticalRatio = 2.f;

  // Pre-ending road
  float PreEndingRoadInitialSpace = 15.f;
  float PreEndingRoadZForwardDistanceJump = 10.f;
  std::vector<int> PreEndingRoadDepth{2, 4};
  int PreEndingRoadBreakableHorizontalCount = 3;
  int PreEndingRoadDepthMax = 18;
  std::vector<int> PreEndingRoadBreakableHealth{10, 15};
  std::vector<float> PreEndingRoadBreakableMoneyReward{30.f, 50.f};
  float PreEndingRoadTurretDetectOffset = 1.f;

  // Obstacles
  int ObstacleHitCount = 3;
  float SpeedBandSpeedUpMultiplier = 2.f;
  float SpeedBandSlowDownMultiplier = 0.5f;

  // Camera modes: distance, height, tilt, pan, offset along the flat forward direction
  float CameraRunnerModeDistance = 12.f;
  float CameraRunnerModeHeight = 1.f;
  float CameraRunnerModeTiltAngle = 22.f;
  float CameraRunnerModePanAngle = 0.f;
  float CameraRunnerModeOffsetZ = 0.f;
  float CameraMiniGameModeDistance = 6.f;
  float CameraMiniGameModeHeight = 1.f;
  float CameraMiniGameModeTiltAngle = 35.f;
  float CameraMiniGameModePanAngle = 0.f;
  float CameraMiniGameModeOffsetZ = 0.f;
  float CameraPreEndingModeDistance = 6.f;
  float CameraPreEndingModeHeight = 1.f;
  float CameraPreEndingModeTiltAngle = 35.f;
  float CameraPreEndingModePanAngle = 0.f;
  float CameraPreEndingModeOffsetZ = 0.f;
  float CameraPreEndingModeFarClipDistance = 300.f;

  // Camera shake defaults
  float CameraShakeDefaultPosInfluence = 1.f;
  float CameraShakeDefaultRotInfluence = 1.f;
  float CameraShakeDefaultMagnitude = 1.f;
  float CameraShakeDefaultRoughness = 1.f;
  float CameraShakeDefaultFadeOutDuration = 1.f;
  float CameraShakeDefaultFadeInDuration = 1.f;

  // Evolve progress and mini games
  std::vector<int> EvolveProgressTargetPerLevel{};
  int MiniGameMaxLevel = 10;
  std::vector<int> MiniGameLevelXPs{100, 200};
  float MiniGameItemBaseMaxValue = 100.f;

  // Swords
  float SwordLerpSpeed = 2.f;
  float ActiveSwordLocalScale = 1.4f;
  std::vector<int> SwordGateProgressPerLevel{100, 200, 300};
  MaterialHandle SwordGateBodyMaterial;

  // Math gates
  int MathGateRevealToHiddenGateRequiredHitCount = 0;
  float MathGateTurretDetectNearDistance = 0.f;
  float MathGateTurretDetectOffset = 0.f;
  MaterialHandle MathGatePowerBodyMaterial;
  float MathGatePowerEffectMultiplier = 20.f;
  MaterialHandle MathGateRateBodyMaterial;
  float MathGateRateEffectMultiplier = 25.f;
  MaterialHandle MathGateRangeBodyMaterial;
  float MathGateRangeEffectMultiplier = 30.f;
  float MathGateLayeredMaxHealth = 100.f;
  float MathGateLayeredExplosionForce = 100.f;
  float MathGateLayeredExplosionRadius = 100.f;
  float MathGateLayeredExplosionUpwardModifier = 100.f;
  bool EnableMathGateLimit = false;
  std::vector<int> MathGateLimits{20, 30, 40};
  bool EnableMathGateMinimumLimit = false;

  // Turrets and evolve turrets
  float TurretProjectileTravelSpeed = 50.f;
  float TurretInitialAngularRotation = -30.f;
  float TurretAngularRotationSpeed = 0.f;
  std::vector<float> TurretVisualLevelRatioProgress{0.25f, 0.5f};
  std::vector<float> EvolveTurretArmyCratesHealths{};
  std::vector<float> EvolveTurretArmyCratesEvolveValues{10.f, 20.f};
  float EvolveTurretDetectNearDistance = 0.f;
  float EvolveTurretDetectOffset = 0.f;

  // Finish screen
  bool EnableBonusMoneyFinishPanelStage = false;
  float FinishBonusMoneyPointerRotateDuration = 3.f;
  std::vector<float> FinishBonusMoneyBarMultipliers{3.f, 2.f, 1.5f};
  float FinishBonusMoneyRewardRandomnessPercent = 10.f;

  // Conveyor belts
  float ConveyorBeltSlideSpeed = 20.f;

  // Offer popups
  bool OfferPopupsDisplayRealValues = true;
  float OfferPopupsRealValueMultiplier = 10.f;
  bool OfferPopupsCanBeShownIfClaimedAtSameLevel = false;
  bool EnableMathGateLimitPopup = true;
  bool MathGateLimitPopupCanShownAtSessionStart = false;
  std::vector<int> MathGateLimitPopupShownReadableLevelIndexes{2, 4};
  bool EnableExamplePopup = true;
  bool ExamplePopupCanShownAtSessionStart = false;
  std::vector<int> ExamplePopupShownReadableLevelIndexes{2, 4};

  // Feedback, presentation and debugging
  float HapticIntervalLimit = 0.15f;
  int AddCurrencyCheatAmount = 5000;
  bool EnableDebugPanel = false;
  bool EnableCursorImage = false;
  float BackgroundDesaturation = 0.f;
  bool HideUnnecessaryUI = false;

  bool IsRemoteConfigApplied() const { return _isRemoteConfigApplied; }

  // Makes this object the live configuration (it must outlive its use; see InstallCopy).
  void Initialize();
  void ApplyRemoteConfig(const engine::RemoteConfig& source = engine::RemoteConfig::Main());

  static GameConfigs& Instance();
  static bool HasInstance();
  // Installs an owned copy of `asset` as the live configuration and returns it.
  static std::shared_ptr<GameConfigs> InstallCopy(const GameConfigs& asset);
  // Forgets the live configuration (a new run, tests).
  static void ClearInstance();

  static const FieldTable<GameConfigs>& Fields();

 private:
  bool _isRemoteConfigApplied = false;
};

}  // namespace game
