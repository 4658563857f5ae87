#pragma once
// A soft dark disc on the ground under something that moves, so it reads as standing on the road and
// its place is clear at a glance (the game's sun casts no shadows). All blob shadows share one mesh
// and one material, so they draw in as few calls as the blended pass allows.
#include "engine/scene/Scene.h"

namespace content {

// A child of `mover` lying just above the road under its origin, `radius` metres across its middle.
engine::SceneObject* AddBlobShadow(engine::Scene& scene, engine::SceneObject* mover, float radius);

}  // namespace content
