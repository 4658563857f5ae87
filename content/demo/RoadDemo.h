#pragma once
// The road demo (--demo-road): the first level's road, its decoration and a simple runner body that
// runs along it while a mouse or finger drags it sideways, seen by a plain chase view. Reaching the
// end of the road plays the ending area's celebration.
#include "engine/scene/Scene.h"

namespace content {

// False (after logging why) when no level could be loaded.
bool BuildRoadDemo(engine::Scene& scene);

}  // namespace content
