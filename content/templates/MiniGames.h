#pragma once
// The harvest mini game's looks: the manager object (item manager and mini game), the crates that
// stand on the run-up, and the station: an entry gate across the road (posts, a top bar and a
// panel with the level and a progress bar), and along the road's right edge (over it a little, so
// the close mini-game camera sees it) a striped conveyor belt running back along the run-up into a
// consume machine at the gate.
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/elements/HarvestMiniGame.h"
#include "game/elements/HarvestMiniGameItem.h"

namespace content {

struct HarvestMiniGameSettings {
  float runUpLength = 16.f;
  float gatherRadius = 2.5f;
  float gatherPerSecond = 60.f;
};

// The manager's object under the level root: a MiniGameItemManager with the HarvestMiniGame.
game::HarvestMiniGame* BuildHarvestMiniGame(engine::Scene& scene, engine::SceneObject* levelRoot,
                                            const HarvestMiniGameSettings& settings);
engine::Template<game::HarvestMiniGameItem> HarvestMiniGameItemTemplate();
// The station under the mini game's object (handed to the HarvestMiniGame there, if any); its
// root is what the road places.
engine::SceneObject* BuildHarvestStation(engine::Scene& scene, engine::SceneObject* miniGameObject);
// Sizes the gate to the road and sets the belt beside it, once the station has its road distance.
void LayOutHarvestStation(engine::SceneObject& station);

}  // namespace content
