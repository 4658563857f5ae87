/*
 * Checks the fixed layer numbers and names that game code and engine must agree on, and how a
 * singleton component is found, created and replaced. The layer test reads shared engine state,
 * while the singleton test works in a scene of its own and steps it.
 */
#include "game/core/config/TagsAndLayers.h"

#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "game/core/config/ShaderPropertyID.h"
#include "game/core/config/Singleton.h"
#include "game/feedback/AudioManager.h"
#include "tests/support/SceneFixture.h"

namespace {

TEST(TagsAndLayers, NamesResolveToTheEngineLayers) {
  using game::TagsAndLayers;
  EXPECT_EQ(TagsAndLayers::DefaultLayerIndex(), 0);
  EXPECT_EQ(TagsAndLayers::UILayerIndex(), 1);
  EXPECT_EQ(TagsAndLayers::MathGateLayerIndex(), 2);
  EXPECT_EQ(TagsAndLayers::MainPlayerLayerIndex(), 4);
  EXPECT_EQ(TagsAndLayers::ProjectileLayerIndex(), 9);
  EXPECT_EQ(TagsAndLayers::EvolveTurretLayerIndex(), 11);
  // The engine learnt the game's names from it; registering again changes nothing.
  TagsAndLayers::RegisterLayers();
  EXPECT_EQ(engine::LayerMask::NameToLayer(TagsAndLayers::SwordGateLayerName), 10);
  EXPECT_EQ(engine::LayerMask::LayerToName(7), TagsAndLayers::PreEndingBreakableLayerName);
  // An index without a name gives an empty text.
  EXPECT_EQ(engine::LayerMask::LayerToName(12), "");
  EXPECT_EQ(TagsAndLayers::MainCameraTag, "MainCamera");
  EXPECT_EQ(game::ShaderPropertyID::_DoubleColorMap, "_DoubleColorMap");
}

class SingletonLookup : public testing_support::SceneFixture {};

TEST_F(SingletonLookup, InstanceFindsOrCreatesOneNamedAfterTheType) {
  game::AudioManager* created = game::AudioManager::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->sceneObject().Name(), "AudioManager");
  EXPECT_EQ(game::AudioManager::Instance(), created);
  scene.Destroy(&created->sceneObject());
  // Lets the scene run a frame after Destroy before the lookup.
  Step(1);
  // Instance() would create a new object here and hide whether the old one is gone.
  EXPECT_EQ(game::AudioManager::ExistingInstance(), nullptr);
  auto* placed = scene.CreateObject("Placed")->AddComponent<game::AudioManager>();
  // An existing component is adopted whatever its object is called.
  EXPECT_EQ(game::AudioManager::Instance(), placed);
}

}  // namespace
