#pragma once
// The sword gate look: a gold-framed gate across the road with a dark panel of world labels: the
// current level and the next at either end of a wide progress bar, and below them a row of boxes,
// one per sword given, each with the sword's icon, its deflect count (blue chip) and its damage
// (red chip). A turret stands on the top bar, facing the runner. The runner's trigger is a thin
// box across the gate on the "SwordGate" layer. Sized to read at phone size.
#include "engine/scene/Template.h"
#include "game/elements/SwordGate.h"
#include "game/elements/SwordGateBoxUI.h"
#include "game/elements/SwordGateManager.h"

namespace content {

inline constexpr float kSwordGateWidth = 4.f;

engine::Template<game::SwordGateBoxUI> SwordGateBoxTemplate();
// A gate of `level` giving `rewardSwordCount` swords (the manager clamps the level when it starts).
engine::Template<game::SwordGate> SwordGateTemplate(int level, int rewardSwordCount);
// The level's sword gate manager object with its bullet marks.
game::SwordGateManager* BuildSwordGateManager(engine::Scene& scene, engine::SceneObject* levelRoot);

}  // namespace content
