#pragma once
// PhysicEventsListener: hands the trigger and collision contacts of its own object on as events, so
// that an owner higher up (a parent, a manager) can react to a child collider's contacts without a
// component of its own on that child.
//
// - Each engine contact hook of this object raises the matching event synchronously, subscribers in
//   subscription order (Subscribe returns the handle that unsubscribes); a hook without subscribers
//   does nothing. The stay events come every physics step while a contact lasts.
// - All six events are cleared on destruction: no subscriber hears anything afterwards.
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

class PhysicEventsListener final : public engine::Component {
 public:
  PhysicEventsListener() { SetReceivesContactStay(true); }

  engine::Event<engine::Collider&> TriggerEnter;
  engine::Event<engine::Collider&> TriggerStay;
  engine::Event<engine::Collider&> TriggerExit;
  engine::Event<const engine::Collision&> CollisionEnter;
  engine::Event<const engine::Collision&> CollisionStay;
  engine::Event<const engine::Collision&> CollisionExit;

  void OnTriggerEnter(engine::Collider& other) override { Raise(TriggerEnter, other); }
  void OnTriggerStay(engine::Collider& other) override { Raise(TriggerStay, other); }
  void OnTriggerExit(engine::Collider& other) override { Raise(TriggerExit, other); }
  void OnCollisionEnter(const engine::Collision& collision) override { Raise(CollisionEnter, collision); }
  void OnCollisionStay(const engine::Collision& collision) override { Raise(CollisionStay, collision); }
  void OnCollisionExit(const engine::Collision& collision) override { Raise(CollisionExit, collision); }
  void OnDestroyed() override;

 private:
  template <typename E, typename A>
  static void Raise(E& event, A& argument) {
    if (event.SubscriberCount() > 0) event.Invoke(argument);
  }
};

}  // namespace game
