#pragma once
// The pre-ending looks: a bright blue breakable block with a turret on its top, its health in a large
// white number on the face toward the runner (it sinks with the block), a pile of money notes inside
// and a burst of blue chips when it breaks; the money pile alone; and the high-score sign, a tall
// post at the road's left edge with a gold flag reading "BEST" above the blocks.
//
// SetUpHighScoreSign hands a high-score tracker its sign and the place of a depth row on a level's
// pre-ending road (none for a level without one); the main scene calls it.
#include "engine/scene/Template.h"
#include "game/core/HighScoreTracker.h"
#include "game/ending/PreEndingRoadBreakable.h"
#include "game/ending/PreEndingRoadCollectable.h"

namespace content {

// The block's size; the template carries it as its PreEndingRoadBreakable::Dimensions record.
inline constexpr game::PreEndingRoadBreakable::Dimensions kPreEndingBlockSize{1.4f, 1.2f, 1.4f};

engine::Template<game::PreEndingRoadBreakable> PreEndingBreakableTemplate();
engine::Template<game::PreEndingRoadCollectable> PreEndingMoneyPileTemplate();
engine::ObjectTemplate HighScoreSignTemplate();

void SetUpHighScoreSign(game::HighScoreTracker& tracker);

}  // namespace content
