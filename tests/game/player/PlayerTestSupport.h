#pragma once
// A level for the main player's tests: a straight 200 m road under a RunnerLevel, the live tuning
// (defaults), and the stand-in gameplay controller with the game's own templates (player, swords,
// digits), ready to make the player the way the game does.
#include "content/templates/BulletDigits.h"
#include "content/templates/MainPlayer.h"
#include "content/templates/Swords.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameplayControllerStandIn.h"
#include "game/elements/SwordManager.h"
#include "game/player/BulletToNumberConvertor.h"
#include "game/player/GunDataCollectionManager.h"
#include "game/player/GunDataVisual.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/runner/RunnerLevel.h"
#include "tests/game/GameFixture.h"
#include "tests/game/runner/StraightRoad.h"

namespace player_testing {

class PlayerFixture : public game_testing::GameFixture {
 protected:
  PlayerFixture() {
    configs = game::GameConfigs::InstallCopy(game::GameConfigs{});
    engine::PhysicsWorld::Install(scene);
    engine::Scene::BuildScope build(scene);
    auto* levelObject = scene.CreateObject("Level");
    level = levelObject->AddComponent<game::RunnerLevel>();
    auto* roads = scene.CreateObject("Roads", levelObject);
    level->roadManager = roads->AddComponent<game::RoadManager>();
    road = testing_support::AddStraightRoad(scene, roads, 200.f, 6.f);
    auto* managers = scene.CreateObject("Managers");
    convertor = managers->AddComponent<game::BulletToNumberConvertor>();
    convertor->digits = content::DigitTemplates();
    convertor->plusSymbolTemplate = content::PlusSymbolTemplate();
    guns = managers->AddComponent<game::GunDataCollectionManager>();
    guns->mainGunDataCollection.gunVisualTemplates = content::SwordTemplates();
    swords = scene.CreateObject("Swords")->AddComponent<game::SwordManager>();
    gameplay = scene.CreateObject("Gameplay")->AddComponent<game::GameplayControllerStandIn>();
    gameplay->bulletToNumberConvertor = convertor;
    gameplay->gunDataCollectionManager = guns;
    gameplay->swordManager = swords;
    gameplay->mainPlayerControllerTemplate = content::MainPlayerTemplate();
  }

  // Lays the road, initialises the level and the stand-in and makes the player (not yet running).
  game::MainPlayerController* MakePlayer(int gunLevel = 0) {
    level->roadManager->OnInitialize();
    level->roadManager->PositionRoads();
    level->Initialize();
    if (!gameplay->IsInitialized()) gameplay->Initialize();
    return gameplay->PrepareGameplay(*level, gunLevel);
  }

  std::shared_ptr<game::GameConfigs> configs;
  game::RunnerLevel* level = nullptr;
  testing_support::StraightRoad* road = nullptr;
  game::BulletToNumberConvertor* convertor = nullptr;
  game::GunDataCollectionManager* guns = nullptr;
  game::SwordManager* swords = nullptr;
  game::GameplayControllerStandIn* gameplay = nullptr;
};

}  // namespace player_testing
