#pragma once
// The main player's two looks, built under the player's root:
// - the hand: a big floating fist (skin, a bright cuff) gripping the sword, three swing poses;
// - the humanoid: a runner in a bright shirt whose hands reach for three swing points by IK, the
//   sword in its right hand; run, idle, hit and death states from the character parameters.
// Each look's sword hold point carries the sword in hand; pose and point containers sit on the
// player's root so that they stay put while the look swings.
#include "engine/scene/Scene.h"
#include "game/player/HandPlayerControllerVisual.h"
#include "game/player/HumanoidPlayerControllerVisual.h"

namespace content {

game::HandPlayerControllerVisual* BuildHandLook(engine::Scene& scene, engine::SceneObject& playerRoot);
game::HumanoidPlayerControllerVisual* BuildHumanoidLook(engine::Scene& scene, engine::SceneObject& playerRoot);

}  // namespace content
