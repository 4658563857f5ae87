#include "engine/core/Event.h"

namespace engine {

bool Subscription::Active() const { return id_ != 0 && !state_.expired(); }

}  // namespace engine
