#pragma once
// Turns a level description into the level's template: a RunnerLevel root with a "Roads" child
// holding the road manager and its pieces (spline roads with their surface mesh, the pre-ending
// road, the centred ending area with its celebration), then one child per manager with its
// elements placed by road distance and offset.
#include "content/load/LevelFile.h"
#include "engine/scene/Template.h"
#include "game/core/level/LevelManager.h"
#include "game/runner/RunnerLevel.h"

namespace content {

engine::Template<game::RunnerLevel> MakeLevelTemplate(const LevelDesc& level);

// Where an element stands on the laid road, in metres from its start: its piece's start plus its
// distance along the piece (at most the piece's end), or its level-wide distance.
float ElementRoadDistance(const game::RoadManager& roads, const ElementDesc& element);

// Hands the loaded level list to the level manager: the levels in list order, the test level and its
// switch. A list whose test level did not load keeps the switch off.
void FillLevelManager(game::LevelManager& manager, const LevelList& list);

// Decoration templates of a level's environment section, in file order.
std::vector<engine::ObjectTemplate> EnvironmentTemplates(const EnvironmentDesc& environment);

}  // namespace content
