#pragma once
// Builders for the sword gate tests: the live tuning with a short progress table, the main gun's
// three sword levels, the gameplay answers the gates ask for, and gates made from the shipped look
// under a manager, facing along +z (their face, -z, toward the runner).
#include <gtest/gtest.h>

#include "content/templates/GameSprites.h"
#include "content/templates/SwordGates.h"
#include "content/templates/Swords.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/SwordGate.h"
#include "game/elements/SwordGateGameplay.h"
#include "game/elements/SwordGateManager.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "tests/game/GameFixture.h"

namespace sword_gate_testing {

class SwordGateTest : public game_testing::TunedGameFixture {
 protected:
  SwordGateTest() {
    content::HandInGameSprites();
    configs().SwordGateProgressPerLevel = {10, 20};
    configs().MainGunDeflectCountPerLevel = {3, 5, 7};
    gunData = scene.CreateObject("gun data")->AddComponent<game::GunDataCollectionManager>();
    gunData->mainGunDataCollection.gunVisualTemplates = content::SwordTemplates();
    gunData->Initialize();
    game::SwordGateGameplay::GunDataCollectionManagerSource() = [this] { return gunData; };
    game::SwordGateGameplay::FinalDamageSource() = [this](const game::GunData& gun) {
      return damagePerLevel * static_cast<float>(gun.levelIndex + 1);
    };
    manager = content::BuildSwordGateManager(scene, nullptr);
  }
  ~SwordGateTest() override {
    game::SwordGateGameplay::GunDataCollectionManagerSource() = nullptr;
    game::SwordGateGameplay::FinalDamageSource() = nullptr;
  }

  static game::GameConfigs& configs() { return game::GameConfigs::Instance(); }

  game::SwordGate* AddGate(int level, int rewardSwords, const engine::vec3& position = engine::vec3(0.f, 0.f, 30.f)) {
    game::SwordGate* gate =
        engine::Spawn(content::SwordGateTemplate(level, rewardSwords), &manager->sceneObject());
    gate->transform().SetPosition(position);
    return gate;
  }

  // The icon the main gun shows for a readable level.
  engine::ui::SpriteId Icon(int readableLevel) {
    return gunData->GetGunData(game::GunType::Main, readableLevel - 1).gunDataVisualIcon;
  }

  game::GunDataCollectionManager* gunData = nullptr;
  game::SwordGateManager* manager = nullptr;
  float damagePerLevel = 4.75f;
};

}  // namespace sword_gate_testing
