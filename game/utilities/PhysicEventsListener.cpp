/*
 * Empties both event families at teardown, so later engine hooks find zero subscribers.
 */
#include "game/utilities/PhysicEventsListener.h"

namespace game {

void PhysicEventsListener::OnDestroyed() {
  TriggerEnter.Clear();
  TriggerStay.Clear();
  TriggerExit.Clear();
  CollisionEnter.Clear();
  CollisionStay.Clear();
  CollisionExit.Clear();
}

}  // namespace game
