#include "engine/core/Event.h"

namespace engine {

bool Subscription::Active() const { return !slot_.expired() && !state_.expired(); }

}  // namespace engine
