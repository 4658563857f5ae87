#pragma once
// A game manager, an upgrades controller with the built-in items and the upgrade buttons, brought
// to the Menu the way the loading panel does it (for the stand-in's tests, headless and offscreen).
// Needs an open preferences store.
#include <memory>

#include "content/scene/UpgradeButtonsStandIn.h"
#include "game/economy/PlayerWallet.h"
#include "game/economy/UpgradeItems.h"

namespace upgrade_testing {

struct UpgradeMenuScene {
  game::GameManager* manager = nullptr;
  game::UpgradesController* controller = nullptr;
  content::UpgradeButtonsStandIn* standIn = nullptr;

  UpgradeMenuScene(engine::Scene& scene, int startingMoney) {
    engine::Scene::BuildScope scope(scene);
    controller = scene.CreateObject("Upgrades")->AddComponent<game::UpgradesController>();
    controller->AllUpgradeItems = game::MakeBuiltInUpgradeItems();
    standIn = content::BuildUpgradeButtons(scene, *controller);  // before the manager, as a scene may
    manager = scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
    auto asset = std::make_shared<game::GameConfigs>();
    asset->StartingMoney = startingMoney;
    manager->gameConfigs = asset;
  }

  // After the manager's first frame (Loading): the controller's set-up and the Menu.
  void EnterMenu() {
    manager->InitializeAfterLoading();
    controller->Initialize(*manager->MainWallet(), 100);
    manager->PrepareGameplay();
  }
};

}  // namespace upgrade_testing
