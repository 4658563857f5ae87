#pragma once
// FadingNotificationCreator: floating texts that rise and fade, in the world (money pick-ups) or on
// the interface, from a pool of items made from fadingNotificationItems (one template per space at
// least; each template carries its CreationSpace as its data record).
//
// - Initialize(): empties the pool, takes the main camera, allows a notification at once, and becomes
//   the shower of the game's world notices (WorldNotice.h), which the money pick-ups raise.
// - ShowNotification(text, position, direction, space, forceShow, onComplete): unless forced, a call
//   within MinNotificationInterval (game time) of the last one only calls onComplete. World items
//   travel from `position` by direction x hoverDistance; UI items start where `position` is seen on
//   screen and travel by (direction.x, direction.y) x hoverDistanceUI screen pixels, in
//   canvasItemContainer's local units. An item of the space is reused once its object is switched off,
//   else a new one is made (under the container, or under the creator for the world). Without a
//   template for the space the call logs an error and returns false.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "game/core/config/Singleton.h"
#include "game/ui/FadingNotificationItem.h"

namespace engine {
class Camera;
namespace ui {
class UIRect;
}
}  // namespace engine

namespace game {

class FadingNotificationCreator final : public Singleton<FadingNotificationCreator> {
 public:
  engine::Ref<engine::ui::UIRect> canvasItemContainer;
  float hoverDistance = 50.f;
  float hoverDistanceUI = 5.f;
  std::vector<engine::Template<FadingNotificationItemBase>> fadingNotificationItems;
  float MinNotificationInterval = 0.1f;

  bool IsInitialized() const { return _isInitialized; }
  const std::vector<FadingNotificationItemBase*>& Pool() const { return _fadingNotificationItemsPool; }

  void Initialize();
  bool ShowNotification(const std::string& notificationText, const engine::vec3& position,
                        const engine::vec3& direction, CreationSpace space, bool forceShow,
                        std::function<void()> onComplete = nullptr);

  void OnDestroyed() override;

 private:
  FadingNotificationItemBase* GetItem(CreationSpace space);
  bool UIPath(const engine::vec3& position, const engine::vec3& direction, engine::vec3& from, engine::vec3& to) const;

  bool _isInitialized = false;
  std::vector<FadingNotificationItemBase*> _fadingNotificationItemsPool;
  engine::Camera* _camera = nullptr;
  double _lastNotificationTime = 0.0;
};

}  // namespace game
