/*
 * Hands each notice to the single installed shower, or writes it to the debug log while none is
 * set.
 */
#include "game/economy/pickup/WorldNotice.h"

#include "engine/core/Log.h"

namespace game {
namespace {
WorldNoticeShower& Shower() {
  static WorldNoticeShower shower;
  return shower;
}
}  // namespace

// Replaces the previous shower; an empty function brings the log fallback back.
void SetWorldNoticeShower(WorldNoticeShower shower) { Shower() = std::move(shower); }

void ShowWorldNotice(const WorldNotice& notice) {
  if (Shower())
    Shower()(notice);
  else
    engine::LogDebug(engine::Str("notice \"", notice.text, "\" at (", notice.position.x, ", ", notice.position.y, ", ",
                                 notice.position.z, ")"));
}

}  // namespace game
