/*
 * Each frame picks the hand to show, syncs the system cursor, then places and eases the images.
 * Placement goes through the parent rect of the open hand, so without that image the frame ends
 * after the visibility work. The click flash runs apart from this, as a tween sequence started by
 * a press, and shares only the position with the hands.
 */
#include "game/ui/ImageCursorWidget.h"

#include <algorithm>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "game/core/config/GameConfigs.h"
#include "game/ui/ImageTweens.h"

namespace game {

namespace tw = engine::tween;

namespace {

// Touches the object only when its state differs, since this is called every frame.
void SetShown(engine::ui::Image* image, bool shown) {
  if (image && image->sceneObject().ActiveSelf() != shown) image->sceneObject().SetActive(shown);
}

}  // namespace

void ImageCursorWidget::OnEnabled() { SetShown(clickImage.Get(), false); }

void ImageCursorWidget::PlayClick(engine::ui::Image& click) {
  // A press during a running flash ends that one first, so two sequences never fight over the same
  // image.
  _clickImageSequence.Kill();
  _clickImageSequence = tw::NewSequence()
                            .AppendCallback([&click] {
                              // The previous flash left the image inactive, transparent and at
                              // 1.5x, or partway there if it was killed, so all three are reset.
                              click.sceneObject().SetActive(true);
                              click.transform().SetLocalScale(engine::vec3(1.f));
                              click.SetAlpha(1.f);
                            })
                            .Append(FadeImage(click, 0.f, 0.2f))
                            .Join(tw::Scale(click.transform(), 1.5f, 0.2f))
                            .AppendCallback([&click] { click.sceneObject().SetActive(false); })
                            .SetLink(&sceneObject());
}

void ImageCursorWidget::AfterUpdate() {
  const bool enabled = GameConfigs::Instance().EnableCursorImage;
  const bool held = engine::Input::PointerHeld();
  engine::ui::Image* open = cursorImageOpen.Get();
  engine::ui::Image* closed = cursorImageClosed.Get();
  SetShown(open, enabled && !held);
  SetShown(closed, enabled && held);
  engine::Platform& platform = engine::Platform::Current();
  if (platform.CursorVisible() == enabled) platform.SetCursorVisible(!enabled);
  if (!enabled || !open) return;

  const engine::Transform* parent = open->transform().Parent();
  const auto* parentRect = parent ? parent->sceneObject().GetComponent<engine::ui::UIRect>() : nullptr;
  const engine::vec2 pointer = engine::Input::PointerPosition();
  engine::vec2 local(0.f);
  if (!parentRect || !parentRect->SpaceToLocal(pointer, local)) {
    engine::LogError(engine::Str("Currency Hud Widget, ScreenPointToLocalPointInRectangle failed for position (",
                                 pointer.x, ", ", pointer.y, ")"));
  }
  // Share of the remaining gap closed this frame: a 0.02 s frame closes 0.4 of it. Frames of 0.05
  // s or longer clamp to 1 and land on the target without overshooting.
  const float ease = std::clamp(20.f * engine::Time::DeltaTime(), 0.f, 1.f);
  const engine::vec3 targetScale(held ? clickScale : 1.f);
  const engine::vec4 targetColor = held ? clickColor : engine::vec4(1.f);
  // Both hands are eased, even the hidden one, so scale and colour carry on smoothly when they
  // swap.
  for (engine::ui::Image* image : {open, closed, clickImage.Get()}) {
    if (!image) continue;
    image->transform().SetLocalPosition(engine::vec3(local, 0.f));
    // Its scale and alpha belong to the flash sequence; easing them here would overwrite the
    // tween.
    if (image == clickImage.Get()) continue;
    const engine::vec3 scale = image->transform().LocalScale();
    image->transform().SetLocalScale(scale + (targetScale - scale) * ease);
    image->SetColor(image->Color() + (targetColor - image->Color()) * ease);
  }
  if (engine::Input::PointerDown())
    if (engine::ui::Image* click = clickImage.Get()) PlayClick(*click);
}

}  // namespace game
