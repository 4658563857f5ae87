// The gameplay controller over levels built from level text: what it counts while a level is active,
// the reports at death (in real time) and at the end of the road, the two turret managers of one
// level, sword gates, gates, upgrades and the stored values.
#include "game/core/level/GameplayController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <cmath>
#include <string>
#include <vector>

#include "content/load/LevelFile.h"
#include "content/scene/GameCamera.h"
#include "content/scene/LevelBuilder.h"
#include "content/templates/PreEnding.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/HighScoreTracker.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/economy/UpgradeItems.h"
#include "game/economy/UpgradesController.h"
#include "game/elements/SwordGate.h"
#include "game/elements/SwordGateManager.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretManager.h"
#include "game/elements/TurretVisualController.h"
#include "game/ending/PreEndingRoadBreakableManager.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/feedback/CameraController.h"
#include "game/feedback/DeathMoment.h"
#include "game/gates/MathGateLimitIndex.h"
#include "game/gates/MathGateType.h"
#include "game/player/ProjectileThrower.h"
#include "tests/game/SoundRecorder.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace game;

namespace {

// A 30 m strip, a pre-ending road of blocks and an ending area; road turrets and evolve turrets
// (two turret managers) and a sword gate of level 3 that gives three swords.
constexpr const char* kFullLevel = R"({
  "format": 1, "ID": 71, "name": "Controller strip",
  "roads": [
    { "kind": "spline", "name": "strip", "type": "linear",
      "points": [ { "position": [0, 0, 0], "width": 6 }, { "position": [0, 0, 30], "width": 6 } ] },
    { "kind": "preEnding", "type": "linear",
      "points": [ { "position": [0, 0, 0], "width": 6 }, { "position": [0, 0, 10], "width": 6 } ] },
    { "kind": "ending", "finish": [0, 0, 10], "width": 6 }
  ],
  "managers": [
    { "kind": "turrets", "elements": [
      { "kind": "turret", "piece": "strip", "distance": 12, "offset": 0.7, "width": 1.4, "settings": { "ring": "blue" } } ] },
    { "kind": "evolveTurrets", "elements": [
      { "kind": "evolveTurret", "piece": "strip", "distance": 20, "width": 2.4, "settings": { "crates": 2 } } ] },
    { "kind": "swordGates", "elements": [
      { "kind": "swordGate", "piece": "strip", "distance": 25, "settings": { "level": 3, "rewardSwords": 3 } } ] }
  ]
})";

// Records what the controller tells the popup offers and the upgrade visuals.
class RecordingSeams final : public engine::Component, public IPopupOfferController, public IUpgradeVisualEffector {
 public:
  GameplayController* offersInitializedWith = nullptr;
  UpgradesController* visualsInitializedWith = nullptr;
  std::vector<std::pair<int, int>> levelsPrepared;  // (session readable, lifetime readable)
  std::vector<engine::Transform*> targets;
  void Initialize(GameplayController& controller) override { offersInitializedWith = &controller; }
  void LevelPrepared(int session, int lifetime) override { levelsPrepared.emplace_back(session, lifetime); }
  void Initialize(UpgradesController& controller) override { visualsInitializedWith = &controller; }
  void AssignTargets(std::span<engine::Transform* const> assigned) override {
    targets.assign(assigned.begin(), assigned.end());
  }
};

class GameplayControllerTest : public player_testing::PlayerFixture {
 protected:
  GameplayControllerTest() {
    engine::Scene::BuildScope build(scene);
    game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    game->gameplayController = gameplay;
    game->levelManager = levels;
    tracker = scene.CreateObject("HighScore")->AddComponent<HighScoreTracker>();
    content::SetUpHighScoreSign(*tracker);
    gameplay->highScoreTracker = tracker;
    upgrades = scene.CreateObject("Upgrades")->AddComponent<UpgradesController>();
    upgrades->AllUpgradeItems = MakeBuiltInUpgradeItems();
    gameplay->upgradesController = upgrades;
  }

  // Plays `text` as the level; the game manager starts (main wallet) and the controller initialises.
  void UseLevel(const char* text) {
    content::LevelParse parse = content::ParseLevel(nlohmann::json::parse(text), "controller.json");
    ASSERT_TRUE(parse.level) << (parse.problems.empty() ? "" : parse.problems[0].ToString());
    levels->testLevel = {parse.level->id, content::MakeLevelTemplate(*parse.level)};
  }

  MainPlayerController* Prepare(int gunLevel = 0) {
    Step(1);  // the game manager's first frame: its wallet
    MainPlayerController* player = MakePlayer(gunLevel);
    EXPECT_NE(player, nullptr);
    return player;
  }

  void WatchFinishes() {
    _finish = gameplay->OnGameplayFinished.Subscribe([this](bool success) { finishes.push_back(success); });
  }

  PlayerWallet& Wallet() { return *game->MainWallet(); }

  // Every thrower of the prepared level that has its stats: the attackers of all its managers.
  std::vector<ProjectileThrower*> Attackers() const {
    std::vector<ProjectileThrower*> throwers = level->sceneObject().GetComponentsInChildren<ProjectileThrower>(true);
    std::erase_if(throwers, [](ProjectileThrower* t) { return !t->HasStats(); });
    return throwers;
  }

  // Checks that every attacker holds these percentages as its base (from the gun in hand) or upgrade.
  void ExpectAttackerPercents(bool upgrade, float power, float rate, float range) const {
    const std::vector<ProjectileThrower*> throwers = Attackers();
    ASSERT_GE(throwers.size(), 4u);  // road turret, evolve turret, sword gate, the blocks
    for (ProjectileThrower* thrower : throwers) {
      SCOPED_TRACE(thrower->sceneObject().Name());
      const auto percent = [upgrade](const GameplayElementStat& stat) {
        return upgrade ? stat.UpgradePercent() : stat.BasePercent();
      };
      EXPECT_FLOAT_EQ(percent(thrower->Stats().Power), power);
      EXPECT_FLOAT_EQ(percent(thrower->Stats().Rate), rate);
      EXPECT_FLOAT_EQ(percent(thrower->Stats().Range), range);
    }
  }

  void ExpectUpgradePercentsOfTheItems() const {
    ExpectAttackerPercents(true, upgrades->GetUpgradeItem<PowerUpgradeItem>()->Effect(),
                           upgrades->GetUpgradeItem<RateUpgradeItem>()->Effect(),
                           upgrades->GetUpgradeItem<RangeUpgradeItem>()->Effect());
  }

  GameManager* game = nullptr;
  HighScoreTracker* tracker = nullptr;
  UpgradesController* upgrades = nullptr;
  std::vector<bool> finishes;
  engine::Subscription _finish;
};

TEST_F(GameplayControllerTest, PreparingAPlainLevelMakesTheRunnerStageWithTheLevelsPlayer) {
  std::vector<GameplayStage> stages;
  auto sub = gameplay->OnGameplayStageChanged.Subscribe([&](GameplayStage s) { stages.push_back(s); });
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  // The straight test level has no turret, sword gate, gate or pre-ending managers.
  EXPECT_EQ(level->GetManager<TurretManager>(), nullptr);
  EXPECT_EQ(level->GetManager<SwordGateManager>(), nullptr);
  EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::Runner);
  EXPECT_FALSE(gameplay->IsActive());
  EXPECT_EQ(stages, std::vector<GameplayStage>{GameplayStage::Runner});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  gameplay->UnloadGameplay();
  Step(1);
  EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::None);
  EXPECT_EQ(gameplay->GetMainPlayerController(), nullptr);
  EXPECT_EQ(levels->CurrentRunnerLevelInstance(), nullptr);
  EXPECT_EQ(stages, (std::vector<GameplayStage>{GameplayStage::Runner, GameplayStage::None}));
}

TEST_F(GameplayControllerTest, EarningsCountOnlyWhileTheLevelIsActive) {
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  WatchFinishes();
  Wallet().AddCurrency({"before", 7.f, false});  // in the menu
  gameplay->StartGameplay();
  Wallet().AddCurrency({"roll", 30.f, false});
  ASSERT_TRUE(Wallet().TryPurchase(10, "spent"));  // spending in the level subtracts
  EXPECT_FLOAT_EQ(gameplay->EarnedSoftCurrencyInLevel(), 20.f);

  player->runnerFollower->TeleportToPosition(198.f, 0.f);
  Step(60);
  ASSERT_EQ(finishes, std::vector<bool>{true});
  EXPECT_FALSE(gameplay->IsActive());
  Wallet().AddCurrency({"finish bonus", 50.f, false});  // paid by the finish screen
  EXPECT_FLOAT_EQ(gameplay->EarnedSoftCurrencyInLevel(), 20.f);
  EXPECT_TRUE(log.Contains("level 1 finished: success true, money earned 20", engine::LogLevel::Info));

  MakePlayer();
  EXPECT_FLOAT_EQ(gameplay->EarnedSoftCurrencyInLevel(), 0.f);
}

TEST_F(GameplayControllerTest, DeathOnThePreEndingRoadRecordsItsDepthAndReportsOneRealSecondLaterEvenPaused) {
  UseLevel(kFullLevel);
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  PreEndingSplineRoad* road = level->roadManager->PreEndingRoad();
  ASSERT_NE(road, nullptr);
  ASSERT_GE(road->DepthCount(), 2);
  WatchFinishes();
  gameplay->StartGameplay();
  Step(1);

  // Past row 1's centre line by more than half a row: depth 2.
  float roadStart = 0.f, roadEnd = 0.f;
  level->roadManager->GetStartEndDistanceForRoad(road, roadStart, roadEnd);
  const float atRow2 = roadStart + road->RoadStartGap() + 2.f * road->RowZDistanceBetweenBreakables();
  player->runnerFollower->TeleportToPosition(roadStart - 0.2f, 0.f);
  Step(10);  // running onto the pre-ending road switches the stage
  EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::PreEnding);
  player->runnerFollower->TeleportToPosition(atRow2, 0.f);
  Step(1);
  ASSERT_FALSE(player->IsDead());
  int depth = -1;
  ASSERT_TRUE(road->TryGetDepthIndexForRoadDistance(player->runnerFollower->ActiveRoadDistance(), depth));
  EXPECT_EQ(depth, 2);

  player->Die();
  EXPECT_EQ(tracker->PreEndingHighscoreDepthIndex(), depth);
  auto* blocks = dynamic_cast<PreEndingRoadBreakableManager*>(level->preEndingRoadBreakableManager);
  ASSERT_NE(blocks, nullptr);
  EXPECT_FALSE(blocks->IsActive());

  engine::Time::SetTimeScale(0.f);  // an advertisement or the console pauses the game
  Step(58);
  EXPECT_TRUE(finishes.empty());
  EXPECT_TRUE(gameplay->IsActive());
  Step(3);
  EXPECT_EQ(finishes, std::vector<bool>{false});
  EXPECT_FALSE(gameplay->IsActive());
  EXPECT_EQ(prefs().GetInt(PlayerPrefKeys::FullyCompletedLevelCount, 0), 0);
}

TEST_F(GameplayControllerTest, ALevelUnloadedDuringTheDeathWaitReportsNothingLater) {
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  WatchFinishes();
  gameplay->StartGameplay();
  player->Die();
  Step(30);
  gameplay->UnloadGameplay();
  MakePlayer();  // the next level is being played when the old wait would have ended
  Step(90);
  EXPECT_TRUE(finishes.empty());
  EXPECT_NE(gameplay->GetMainPlayerController(), nullptr);
}

TEST_F(GameplayControllerTest, WithoutAnEndingAreaTheFinishIsReportedBeforeTheHighScoreIsClearedAndTheCountGrows) {
  tracker->TryUpdateHighScore(3);
  gameplay->SetFullyFinishedLevelCount(4);
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  int seenHighScore = -2, seenCount = -1;
  auto sub = gameplay->OnGameplayFinished.Subscribe([&](bool success) {
    finishes.push_back(success);
    seenHighScore = tracker->PreEndingHighscoreDepthIndex();
    seenCount = gameplay->FullyFinishedLevelCount();
  });
  gameplay->StartGameplay();
  player->runnerFollower->TeleportToPosition(198.f, 0.f);
  Step(60);
  ASSERT_EQ(finishes, std::vector<bool>{true});
  EXPECT_EQ(seenHighScore, 3);
  EXPECT_EQ(seenCount, 4);
  EXPECT_FALSE(tracker->HasRecordedAnyHighScore());
  EXPECT_EQ(prefs().GetInt(PlayerPrefKeys::FullyCompletedLevelCount, 0), 5);
}

TEST_F(GameplayControllerTest, EveryTurretManagerOfTheLevelFeedsTheEvolveProgress) {
  UseLevel(kFullLevel);
  ASSERT_NE(Prepare(), nullptr);
  std::vector<TurretManager*> managers;
  for (engine::Transform* child : level->transform().Children())
    for (TurretManager* m : child->sceneObject().GetComponents<TurretManager>()) managers.push_back(m);
  ASSERT_EQ(managers.size(), 2u);  // the road turrets' and the evolve turrets'
  EvolveProgressTracker* evolve = gameplay->GetEvolveProgressTracker();
  managers[0]->OnEvolveProgressIncrementEarned.Invoke(10.f);
  managers[1]->OnEvolveProgressIncrementEarned.Invoke(25.f);
  EXPECT_FLOAT_EQ(evolve->TemporaryProgress(), 35.f);
  EXPECT_FLOAT_EQ(evolve->PersistentProgress(), 0.f);

  // Crossing a step evolves the gun in hand; the next level drops the temporary part.
  managers[1]->OnEvolveProgressIncrementEarned.Invoke(70.f);
  EXPECT_EQ(gameplay->GetMainPlayerController()->ActiveGunDataVisual()->Level(), 1);
  MakePlayer();
  EXPECT_FLOAT_EQ(evolve->TemporaryProgress(), 0.f);
}

TEST_F(GameplayControllerTest, ASwordGateGivesAtMostItsRewardAndStopsAtTheFirstRefusal) {
  // Level 3 swords replace the lowest held ones strictly below them: with five level 1 swords the
  // gate's three all land; with five level 3 swords none is lower and the first refusal ends it.
  struct Case {
    int gunLevel;
    int gained;
  } cases[] = {{0, 3}, {2, 0}};
  UseLevel(kFullLevel);
  Step(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gunLevel);
    MainPlayerController* player = MakePlayer(c.gunLevel);
    ASSERT_NE(player, nullptr);
    auto* gates = level->GetManager<SwordGateManager>();
    ASSERT_NE(gates, nullptr);
    ASSERT_EQ(gates->SwordGates.size(), 1u);
    std::vector<std::pair<int, int>> gained;
    auto sub = gameplay->OnSwordsGained.Subscribe([&](int lvl, int n) { gained.emplace_back(lvl, n); });
    player->OnInteractWithSwordGate.Invoke(*gates->SwordGates[0]);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained[0].first, 3);
    EXPECT_EQ(gained[0].second, c.gained);
    int levelThree = 0;
    for (const auto& sword : swords->SwordsList()) levelThree += sword->Level() == 2 ? 1 : 0;
    EXPECT_EQ(swords->SwordCount(), SwordManager::MAX_SWORD_COUNT);
    EXPECT_EQ(levelThree, c.gunLevel == 2 ? 5 : c.gained);
    Step(1);
  }
}

TEST_F(GameplayControllerTest, PassedGatesSteerTheLevelsPowerPercentAndTheDamageTexts) {
  configs->GunStatMaxPercent = 100.f;
  configs->GunMinPowerDamage = 0.f;
  configs->GunMaxPowerDamage = 100.f;
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  const float base = gameplay->GetFinalDamageIfEquippedGunData(0);
  const PowerMathGateType power;
  const RateMathGateType rate;
  struct Pass {
    const MathGateTypeBase* type;
    float number;
    float percentAfter;
  } passes[] = {{&power, 20.f, 20.f}, {&rate, 30.f, 20.f}, {&power, -15.f, 5.f}, {&power, -10.f, -5.f}};
  for (const Pass& p : passes) {
    player->OnInteractWithGate.Invoke(p.type, p.number);
    EXPECT_FLOAT_EQ(gameplay->earnedPowerGateValuePercentInLevel, p.percentAfter);
    const float damage = gameplay->GetFinalDamageIfEquippedGunData(0);
    EXPECT_NEAR(damage, std::clamp(base + p.percentAfter, 0.f, 100.f), 1e-3f);
    EXPECT_EQ(player->damageValueText->text, std::to_string(static_cast<int>(std::floor(damage))));
  }
  // The next level starts from the gun and the upgrades alone.
  player = MakePlayer();
  EXPECT_FLOAT_EQ(gameplay->earnedPowerGateValuePercentInLevel, 0.f);
  EXPECT_NEAR(gameplay->GetFinalDamageIfEquippedGunData(0), base, 1e-3f);
  EXPECT_EQ(player->damageValueText->text, std::to_string(static_cast<int>(std::floor(base))));
}

TEST_F(GameplayControllerTest, BoughtUpgradesReachTheWalletTheEvolveProgressAndTheAttackers) {
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(upgrades->IsInitialized());
  Wallet().SetExactCurrency(1e6f);
  auto* income = upgrades->GetUpgradeItem<IncomeUpgradeItem>();
  auto* evolveItem = upgrades->GetUpgradeItem<EvolveUpgradeItem>();
  auto* powerItem = upgrades->GetUpgradeItem<PowerUpgradeItem>();
  ASSERT_TRUE(income && evolveItem && powerItem);
  EXPECT_FLOAT_EQ(Wallet().IncomeMultiplier(), income->Effect());

  ASSERT_TRUE(upgrades->TryUpgradeItem(income));
  EXPECT_FLOAT_EQ(Wallet().IncomeMultiplier(), income->Effect());

  const float progressBefore = gameplay->GetEvolveProgressTracker()->PersistentProgress();
  ASSERT_TRUE(upgrades->TryUpgradeItem(evolveItem));
  EXPECT_FLOAT_EQ(gameplay->GetEvolveProgressTracker()->PersistentProgress(), progressBefore + evolveItem->Effect());
  EXPECT_FLOAT_EQ(prefs().GetFloat(PlayerPrefKeys::PersistentEarnedEvolveProgress, 0.f),
                  progressBefore + evolveItem->Effect());

  const float damageBefore = gameplay->GetFinalDamageIfEquippedGunData(0);
  ASSERT_TRUE(upgrades->TryUpgradeItem(powerItem));
  ASSERT_GT(powerItem->Effect(), 0.f);
  EXPECT_GT(gameplay->GetFinalDamageIfEquippedGunData(0), damageBefore);
  EXPECT_EQ(player->damageValueText->text,
            std::to_string(static_cast<int>(std::floor(gameplay->GetFinalDamageIfEquippedGunData(0)))));
}

TEST_F(GameplayControllerTest, TheOffersHearEachLevelsReadableNumbersAndTheUpgradeVisualsAimAtThePlayer) {
  auto* seams = scene.CreateObject("Seams")->AddComponent<RecordingSeams>();
  gameplay->popupOffersController = seams;
  gameplay->upgradeVisualEffector = seams;
  levels->SetLinearLevelIndex(4);  // a player who has passed four levels starts the game
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(seams->offersInitializedWith, gameplay);
  EXPECT_EQ(seams->visualsInitializedWith, upgrades);
  EXPECT_EQ(seams->targets, std::vector<engine::Transform*>{&player->transform()});
  levels->SetLinearLevelIndex(5);
  MakePlayer();
  EXPECT_EQ(seams->levelsPrepared, (std::vector<std::pair<int, int>>{{1, 5}, {2, 6}}));
}

TEST_F(GameplayControllerTest, TheStoredCountsAreReadFromTheStoreAndTheGatesReadTheLimitIndexThroughIt) {
  Step(1);
  gameplay->Initialize();
  EXPECT_EQ(gameplay->FullyFinishedLevelCount(), 0);
  EXPECT_EQ(gameplay->MathGateLimitIndex(), 0);
  prefs().SetInt(PlayerPrefKeys::FullyCompletedLevelCount, 6);
  prefs().SetInt(PlayerPrefKeys::MathGateLimitIndex, 2);
  EXPECT_EQ(gameplay->FullyFinishedLevelCount(), 6);
  gameplay->IncreaseMathGateLimitIndex();
  EXPECT_EQ(prefs().GetInt(PlayerPrefKeys::MathGateLimitIndex, 0), 3);
  EXPECT_EQ(MathGateLimitIndex::Current(), 3);
}

// An evolved gun (level 1) with bought levels: the turrets take their look for the gun's rate first,
// so the thrower each look makes then receives the gun's base and the upgrades' percentages.
TEST_F(GameplayControllerTest, AtAnEvolvedGunLevelEveryAttackerTakesItsLookThenTheBaseAndUpgradePercents) {
  configs->MainGunPowerPercentPerLevel = {0.f, 11.f, 12.f};
  configs->MainGunRatePercentPerLevel = {0.f, 30.f, 40.f};
  configs->MainGunRangePercentPerLevel = {0.f, 17.f, 18.f};
  configs->GunStatMaxPercent = 100.f;
  configs->TurretVisualLevelRatioProgress = {0.25f, 0.9f};  // the gun's rate alone reaches look 1
  prefs().SetInt("PowerUpgradeItem", 2);
  prefs().SetInt("RateUpgradeItem", 3);
  prefs().SetInt("RangeUpgradeItem", 4);
  UseLevel(kFullLevel);
  ASSERT_NE(Prepare(1), nullptr);
  ExpectAttackerPercents(false, 11.f, 30.f, 17.f);
  ExpectUpgradePercentsOfTheItems();
  const float rateRatio = (upgrades->GetUpgradeItem<RateUpgradeItem>()->Effect() + 30.f) / 100.f;
  ASSERT_LT(rateRatio, 0.9f);
  for (Turret* turret : level->sceneObject().GetComponentsInChildren<Turret>(true)) {
    SCOPED_TRACE(turret->sceneObject().Name());
    ASSERT_TRUE(turret->IsVisualLevelSet());
    const auto& looks = turret->turretVisualController->turretVisuals;
    if (looks.size() < 2) continue;  // a turret with one look shows it at every level
    EXPECT_EQ(turret->turretVisualController->ActiveTurretVisual(), looks[1]);
  }
}

// A bought Power, Rate or Range level goes to every attacker of the running level at once; a new
// sword in hand gives them its gun's base percentages.
TEST_F(GameplayControllerTest, BoughtLevelsAndASwordChangeResendTheAttackersStats) {
  UseLevel(kFullLevel);
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  Wallet().SetExactCurrency(1e6f);
  UpgradeItemBase* items[] = {upgrades->GetUpgradeItem<PowerUpgradeItem>(), upgrades->GetUpgradeItem<RateUpgradeItem>(),
                              upgrades->GetUpgradeItem<RangeUpgradeItem>()};
  for (UpgradeItemBase* item : items) {
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(item->Key());
    ASSERT_TRUE(upgrades->TryUpgradeItem(item));
    ASSERT_GT(item->Effect(), 0.f);
    ExpectUpgradePercentsOfTheItems();
  }

  const GunData two = guns->GetGunData(GunType::Main, 2);
  ASSERT_GT(two.power, 0.f);
  player->OnActiveGunDataVisualChanged.Invoke(2);
  ExpectAttackerPercents(false, two.power, two.rate, two.range);
}

// The stage picks the camera's block of tuning; a prepared level puts the camera behind the player
// at once instead of easing there from wherever the last level left it.
TEST_F(GameplayControllerTest, AStageChangeDrivesTheCameraAndAPreparedLevelSnapsIt) {
  configs->CameraRunnerModeDistance = 6.f;
  configs->CameraPreEndingModeDistance = 13.f;
  CameraController* camera = content::BuildGameCamera(scene);
  gameplay->cameraController = camera;
  UseLevel(kFullLevel);
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(camera->distance, 6.f);
  const engine::vec3 placed = camera->transform().Position();
  camera->ForceUpdateInstantly();
  EXPECT_LT(glm::length(camera->transform().Position() - placed), 1e-3f);
  EXPECT_GT(glm::length(placed), 1.f);  // behind the player, not where the camera was made

  player->runnerFollower->OnActiveRoadChanged.Invoke(nullptr, level->roadManager->PreEndingRoad());
  EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::PreEnding);
  EXPECT_FLOAT_EQ(camera->distance, 13.f);
}

// Reaching the end of the road stops the blocks' turrets, as a death does.
TEST_F(GameplayControllerTest, TheBlocksSwitchOffAtTheEndOfTheRoad) {
  UseLevel(kFullLevel);
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  auto* blocks = dynamic_cast<PreEndingRoadBreakableManager*>(level->preEndingRoadBreakableManager);
  ASSERT_NE(blocks, nullptr);
  gameplay->StartGameplay();
  ASSERT_TRUE(blocks->IsActive());
  player->OnLevelFinished.Invoke();
  EXPECT_FALSE(blocks->IsActive());
}

}  // namespace

// A death has its own moment inside the wait before the finish (the Fail sound, a flash, a knock back
// and a camera shake, even paused); reaching the end of the road plays the Success jingle.
TEST_F(GameplayControllerTest, ADeathFlashesKnocksAndShakesBeforeTheFinishAndAWinPlaysItsJingle) {
  game_testing::SoundRecorder sounds(scene);
  CameraController* camera = content::BuildGameCamera(scene);
  gameplay->cameraController = camera;
  MainPlayerController* player = Prepare();
  ASSERT_NE(player, nullptr);
  WatchFinishes();
  gameplay->StartGameplay();
  Step(2);
  auto renderers = player->sceneObject().GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_FALSE(renderers.empty());
  const engine::vec3 diedAt = player->transform().Position();

  engine::Time::SetTimeScale(0.f);
  player->Die();
  EXPECT_EQ(sounds.Playing(game::SoundID::Fail), 1);
  EXPECT_TRUE(camera->GetCameraShaker()->IsShaking());
  EXPECT_TRUE(renderers[0]->HasPropertyBlock());  // lit by the flash
  Step(40);
  EXPECT_TRUE(finishes.empty());
  EXPECT_NEAR(glm::distance(player->transform().Position(), diedAt), game::DeathMoment::kKnockDistance, 1e-3f);
  EXPECT_LT(player->transform().Position().z, diedAt.z);
  for (engine::MeshRenderer* renderer : renderers) EXPECT_FALSE(renderer->HasPropertyBlock());  // colours back
  Step(21);
  EXPECT_EQ(finishes, std::vector<bool>{false});
  EXPECT_EQ(sounds.Playing(game::SoundID::Success), 0);

  engine::Time::SetTimeScale(1.f);
  gameplay->UnloadGameplay();
  player = Prepare();
  ASSERT_NE(player, nullptr);
  gameplay->StartGameplay();
  player->runnerFollower->TeleportToPosition(198.f, 0.f);
  Step(60);
  ASSERT_EQ(finishes, (std::vector<bool>{false, true}));
  EXPECT_EQ(sounds.Playing(game::SoundID::Success), 1);
}
