/*
 * Tells whether a subscription's event still exists and still lists it.
 */
#include "engine/core/Event.h"

namespace engine {

bool Subscription::Active() const {
  if (!slot_) return false;
  const auto state = state_.lock();
  return state && state->Holds(slot_, generation_);
}

}  // namespace engine
