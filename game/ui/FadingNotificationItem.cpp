/*
 * Moves and fades one pooled text along a straight path. The base class keeps the clock, the curve
 * and the callback, and the two subclasses apply the resulting factor to a UI rect or to a world
 * object. StartNotification must come first, as it supplies the path and start time that Update
 * reads. The object's active switch doubles as the mark that the item is free.
 */
#include "game/ui/FadingNotificationItem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace game {

bool FadingNotificationItemBase::IsAlive() const { return sceneObject().ActiveSelf(); }

void FadingNotificationItemBase::StartNotification(const engine::vec3& from, const engine::vec3& to,
                                                   const std::string& text, std::function<void()> onComplete) {
  _from = from;
  _to = to;
  _startTime = engine::Time::GameTime();
  _onComplete = std::move(onComplete);
  // Called last because the subclasses read _from and _to while placing the item.
  PostStartNotification(text);
}

void FadingNotificationItemBase::Update() {
  const float elapsed = static_cast<float>(engine::Time::GameTime() - _startTime);
  if (elapsed > motionDuration) {
    // Taken out first: the callback may start this item again.
    std::function<void()> done = std::move(_onComplete);
    _onComplete = nullptr;
    // Switched off before the callback runs, so a notification requested from inside it can
    // already reuse this item.
    sceneObject().SetActive(false);
    if (done) done();
    return;
  }
  // A zero duration would divide by zero, so it counts as finished motion: t is 1.
  const float t = motionDuration > 0.f ? std::clamp(elapsed / motionDuration, 0.f, 1.f) : 1.f;
  const float curved = motionCurve.Keys().empty() ? t : motionCurve(t);
  // A curve may overshoot; the clamp keeps alpha and position within their end values.
  OnUpdate(std::clamp(curved, 0.f, 1.f));
}

engine::ui::UIRect* FadingNotificationItemUI::RectTransform() {
  if (!_rectTransform) _rectTransform = sceneObject().GetComponent<engine::ui::UIRect>();
  return _rectTransform;
}

void FadingNotificationItemUI::PostStartNotification(const std::string& notificationText) {
  if (engine::ui::Text* label = text.Get()) label->SetText(notificationText);
  if (engine::ui::UIRect* rect = RectTransform()) rect->anchoredPosition = engine::vec2(_from);
  // Factor 0 also restores full alpha, which a reused item lost in its last fade.
  OnUpdate(0.f);
}

void FadingNotificationItemUI::OnUpdate(float motionFactor) {
  if (engine::ui::UIGroup* group = canvasGroup.Get()) group->SetAlpha(1.f - motionFactor);
  if (engine::ui::UIRect* rect = RectTransform())
    rect->anchoredPosition = glm::mix(engine::vec2(_from), engine::vec2(_to), motionFactor);
}

void FadingNotificationItemWorld::PostStartNotification(const std::string& notificationText) {
  if (engine::Text3D* label = text.Get()) label->text = notificationText;
  transform().SetPosition(_from);
  OnUpdate(0.f);
}

void FadingNotificationItemWorld::OnUpdate(float motionFactor) {
  if (engine::Text3D* label = text.Get()) label->color.a = 1.f - motionFactor;
  // With a factor of 0.25 the object is a quarter of the way along and the text's alpha is 0.75.
  transform().SetPosition(glm::mix(_from, _to, motionFactor));
}

}  // namespace game
