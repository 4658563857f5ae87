#pragma once
// FadingNotificationItemBase: one floating text of the notification creator, pooled by it. An item
// is alive while its object is active. StartNotification(from, to, text, onComplete) stores the path,
// the start time (game time) and the callback, then sets the text and puts the item at `from`. Each
// frame while alive: t = clamp01(elapsed / motionDuration), m = clamp01(motionCurve(t)); once more
// than motionDuration has passed the callback runs and the object is switched off (back to the pool),
// otherwise OnUpdate(m) fades the text out (1 - m) and moves it from `from` toward `to`.
// FadingNotificationItemUI moves its UI rect's anchored position and fades its UI group;
// FadingNotificationItemWorld moves its object in the world and fades its 3D text.
#include <functional>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class Text3D;
namespace ui {
class Text;
class UIGroup;
class UIRect;
}  // namespace ui
}  // namespace engine

namespace game {

enum class CreationSpace : int { World = 0, UI = 1 };

class FadingNotificationItemBase : public engine::Component {
 public:
  // Empty: linear.
  engine::EaseCurve motionCurve;
  float motionDuration = 1.f;

  virtual CreationSpace Space() const = 0;
  bool IsAlive() const;
  void StartNotification(const engine::vec3& from, const engine::vec3& to, const std::string& text,
                         std::function<void()> onComplete);

  void Update() override;

 protected:
  virtual void OnUpdate(float motionFactor) = 0;
  virtual void PostStartNotification(const std::string& text) = 0;

  engine::vec3 _from{0.f};
  engine::vec3 _to{0.f};

 private:
  double _startTime = 0.0;
  std::function<void()> _onComplete;
};

class FadingNotificationItemUI final : public FadingNotificationItemBase {
 public:
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::UIGroup> canvasGroup;

  CreationSpace Space() const override { return CreationSpace::UI; }

 protected:
  void OnUpdate(float motionFactor) override;
  void PostStartNotification(const std::string& notificationText) override;

 private:
  engine::ui::UIRect* RectTransform();
  engine::ui::UIRect* _rectTransform = nullptr;
};

class FadingNotificationItemWorld final : public FadingNotificationItemBase {
 public:
  engine::Ref<engine::Text3D> text;

  CreationSpace Space() const override { return CreationSpace::World; }

 protected:
  void OnUpdate(float motionFactor) override;
  void PostStartNotification(const std::string& notificationText) override;
};

}  // namespace game
