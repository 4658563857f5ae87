#pragma once
// A level for the main player's tests: a straight 200 m road under a RunnerLevel (the level
// manager's test level), the live tuning (defaults, one evolve step per 100 of progress), and the
// gameplay controller with the game's own templates (player, swords, digits), ready to make the
// player the way the game does.
#include "content/templates/BulletDigits.h"
#include "content/templates/MainPlayer.h"
#include "content/templates/Swords.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/level/GameplayController.h"
#include "game/core/level/LevelManager.h"
#include "game/elements/EvolveProgressTracker.h"
#include "game/elements/swords/SwordManager.h"
#include "game/player/BulletToNumberConvertor.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "game/player/guns/GunDataVisual.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/runner/RunnerLevel.h"
#include "tests/game/GameFixture.h"
#include "tests/game/runner/StraightRoad.h"

namespace player_testing {

inline constexpr int kEvolveStep = 100;

// A level of one straight road piece `length` metres long and `width` wide.
inline engine::Template<game::RunnerLevel> StraightLevelTemplate(float length = 200.f, float width = 6.f) {
  return {"StraightLevel", [length, width](engine::Scene& scene, engine::SceneObject* parent) {
            auto* levelObject = scene.CreateObject("Level", parent);
            auto* level = levelObject->AddComponent<game::RunnerLevel>();
            auto* roads = scene.CreateObject("Roads", levelObject);
            level->roadManager = roads->AddComponent<game::RoadManager>();
            testing_support::AddStraightRoad(scene, roads, length, width);
            level->roadManager->PositionRoads();
            return level;
          }};
}

class PlayerFixture : public game_testing::GameFixture {
 protected:
  PlayerFixture() {
    configs = game::GameConfigs::InstallCopy(game::GameConfigs{});
    configs->EvolveProgressTargetPerLevel = {kEvolveStep};
    engine::PhysicsWorld::Install(scene);
    engine::Scene::BuildScope build(scene);
    levels = scene.CreateObject("Levels")->AddComponent<game::LevelManager>();
    levels->enableTestLevel = true;
    levels->testLevel = {1, StraightLevelTemplate()};
    auto* managers = scene.CreateObject("Managers");
    convertor = managers->AddComponent<game::BulletToNumberConvertor>();
    convertor->digits = content::DigitTemplates();
    convertor->plusSymbolTemplate = content::PlusSymbolTemplate();
    guns = managers->AddComponent<game::GunDataCollectionManager>();
    guns->mainGunDataCollection.gunVisualTemplates = content::SwordTemplates();
    swords = scene.CreateObject("Swords")->AddComponent<game::SwordManager>();
    gameplay = scene.CreateObject("Gameplay")->AddComponent<game::GameplayController>();
    gameplay->levelManager = levels;
    gameplay->bulletToNumberConvertor = convertor;
    gameplay->gunDataCollectionManager = guns;
    gameplay->swordManager = swords;
    gameplay->mainPlayerControllerTemplate = content::MainPlayerTemplate();
  }

  // Initialises the controller (once), sets the stored evolve progress to reach `gunLevel` and
  // prepares the level: the player is made, not yet running.
  game::MainPlayerController* MakePlayer(int gunLevel = 0) {
    if (!gameplay->IsInitialized()) gameplay->Initialize();
    gameplay->GetEvolveProgressTracker()->SetPersistentProgress(static_cast<float>(gunLevel * kEvolveStep));
    gameplay->PrepareGameplay(0, {});
    level = levels->CurrentRunnerLevelInstance();
    return gameplay->GetMainPlayerController();
  }

  std::shared_ptr<game::GameConfigs> configs;
  game::LevelManager* levels = nullptr;
  game::RunnerLevel* level = nullptr;  // the prepared level
  game::BulletToNumberConvertor* convertor = nullptr;
  game::GunDataCollectionManager* guns = nullptr;
  game::SwordManager* swords = nullptr;
  game::GameplayController* gameplay = nullptr;
};

}  // namespace player_testing
