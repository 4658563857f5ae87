#pragma once
// The shared materials of the world around the play: ground, road and its edges, the finish strip and
// the decoration parts by role. Everything built from them batches, and a level theme recolours the
// whole world by setting their colours once (no per-object work). One set for the whole process.
#include <memory>

#include "engine/render/Material.h"
#include "game/core/config/LevelThemeConfigs.h"

namespace content {

enum class WorldPart { Ground, Road, RoadEdge, Ending, Foliage, FoliageAlt, Trunk, Stone, Count };

std::shared_ptr<engine::Material> WorldMaterial(WorldPart part);

// Sets every world material to the theme's colours (the finish strip keeps its gold).
void ApplyWorldColors(const game::LevelThemeConfigs& theme);

}  // namespace content
