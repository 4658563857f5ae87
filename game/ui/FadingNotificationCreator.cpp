/*
 * Turns notice requests into moving text items. World notices arrive through the shower set in
 * Initialize, other callers use ShowNotification directly, and both pass the same steps: rate
 * limit, path, item, start. Each step that fails runs onComplete at once and returns false, so a
 * caller waiting on the callback is not left hanging. On success the callback moves into the item,
 * which runs it when the motion ends.
 */
#include "game/ui/FadingNotificationCreator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "game/economy/pickup/WorldNotice.h"

namespace game {

namespace {
const char* SpaceName(CreationSpace space) { return space == CreationSpace::UI ? "UI" : "World"; }
}  // namespace

void FadingNotificationCreator::Initialize() {
  _fadingNotificationItemsPool.clear();
  _camera = engine::Camera::Main(scene());
  // Puts the last notice one interval in the past. At game time 0 the difference is then exactly
  // the interval, which is not less than it, so the first call passes.
  _lastNotificationTime = -static_cast<double>(MinNotificationInterval);
  SetWorldNoticeShower([this](const WorldNotice& notice) {
    ShowNotification(notice.text, notice.position, notice.direction, CreationSpace::World, notice.forceShow);
  });
  _isInitialized = true;
}

void FadingNotificationCreator::OnDestroyed() {
  // Only an initialized creator has set the shower, and that lambda holds this. One that never
  // initialized leaves the current shower alone.
  if (_isInitialized) SetWorldNoticeShower(nullptr);
}

bool FadingNotificationCreator::ShowNotification(const std::string& notificationText, const engine::vec3& position,
                                                 const engine::vec3& direction, CreationSpace space, bool forceShow,
                                                 std::function<void()> onComplete) {
  const double now = engine::Time::GameTime();
  // With the default 0.1 s, a notice shown at 2.00 blocks an unforced one at 2.05 but not one at
  // 2.15.
  if (!forceShow && now - _lastNotificationTime < MinNotificationInterval) {
    if (onComplete) onComplete();
    return false;
  }
  engine::vec3 from = position;
  engine::vec3 to = position + direction * hoverDistance;
  if (space == CreationSpace::UI && !UIPath(position, direction, from, to)) {
    if (onComplete) onComplete();
    return false;
  }
  FadingNotificationItemBase* item = GetItem(space);
  if (!item) {
    engine::LogError(engine::Str("FadingNotificationCreator: no notification template for the ", SpaceName(space),
                                 " space; \"", notificationText, "\" is not shown"));
    if (onComplete) onComplete();
    return false;
  }
  item->StartNotification(from, to, notificationText, std::move(onComplete));
  // Reached only when an item has started, so refused or failed calls do not extend the wait.
  // Forced ones do restart it.
  _lastNotificationTime = now;
  return true;
}

bool FadingNotificationCreator::UIPath(const engine::vec3& position, const engine::vec3& direction, engine::vec3& from,
                                       engine::vec3& to) const {
  engine::ui::UIRect* container = canvasItemContainer.Get();
  if (!container || !_camera) {
    engine::LogError("FadingNotificationCreator: a UI notification needs the item container and a main camera");
    return false;
  }
  const engine::vec3 screen = _camera->WorldToScreenPoint(position);
  // Screen points run y down; a rising note moves up the window.
  const engine::vec2 start(screen.x, screen.y);
  // For example, start (300, 400) with direction (0, 1) and the default distance of 5 ends at
  // (300, 395).
  const engine::vec2 end = start + engine::vec2(direction.x, -direction.y) * hoverDistanceUI;
  engine::vec2 localFrom{0.f};
  engine::vec2 localTo{0.f};
  // Both ends are converted, so the travel is measured in screen pixels whatever the container's
  // own scale.
  if (!container->SpaceToLocal(start, localFrom) || !container->SpaceToLocal(end, localTo)) {
    engine::LogError(engine::Str("FadingNotificationCreator: screen point (", start.x, ", ", start.y,
                                 ") could not be placed in the item container"));
    return false;
  }
  from = engine::vec3(localFrom, 0.f);
  to = engine::vec3(localTo, 0.f);
  return true;
}

FadingNotificationItemBase* FadingNotificationCreator::GetItem(CreationSpace space) {
  // The pool mixes both spaces, so the space is checked as well as the switch. The object is
  // turned on before it is handed out, since an item counts as free while it is off.
  for (FadingNotificationItemBase* item : _fadingNotificationItemsPool)
    if (item->Space() == space && !item->IsAlive()) {
      item->sceneObject().SetActive(true);
      return item;
    }
  for (const auto& tmpl : fadingNotificationItems) {
    const CreationSpace* templateSpace = tmpl.Data<CreationSpace>();
    if (!tmpl || !templateSpace || *templateSpace != space) continue;
    engine::SceneObject* parent = &sceneObject();
    if (space == CreationSpace::UI) parent = canvasItemContainer.Get() ? &canvasItemContainer->sceneObject() : nullptr;
    if (!parent) return nullptr;
    FadingNotificationItemBase* item = engine::Spawn(tmpl, parent);
    if (!item) return nullptr;
    // The pool grows only when no item of this space is free, so its size follows the largest
    // number shown together.
    _fadingNotificationItemsPool.push_back(item);
    return item;
  }
  return nullptr;
}

}  // namespace game
