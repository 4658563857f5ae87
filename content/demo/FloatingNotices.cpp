/*
 * Turns each notice the game posts into a short-lived text object. Creation registers a callback
 * that leads to Show, which starts two tweens on the new object: one lifts it and destroys it on
 * completion, the other fades it.
 */
#include "content/demo/FloatingNotices.h"

#include "engine/render/Text3D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/WorldTextLayout.h"
#include "game/elements/WorldNotice.h"

namespace content {

namespace tw = engine::tween;

void FloatingNotices::OnCreate() {
  engine::ui::InstallWorldTextLayout();  // the coin tag shows as the coin sprite
  // The callback holds a bare pointer to this component, so OnDestroyed must clear it before the
  // component is gone.
  game::SetWorldNoticeShower([this](const game::WorldNotice& notice) { Show(notice); });
}

void FloatingNotices::OnDestroyed() { game::SetWorldNoticeShower(nullptr); }

void FloatingNotices::Show(const game::WorldNotice& notice) {
  engine::Scene::BuildScope build(scene());
  engine::SceneObject* object = scene().CreateObject("WorldNotice", &sceneObject());
  object->transform().SetPosition(notice.position);
  auto* text = object->AddComponent<engine::Text3D>();
  text->text = notice.text;
  text->richText = true;
  text->faceCamera = true;
  text->fontSize = fontSize;
  text->color = color;
  engine::Transform& t = object->transform();
  const engine::vec3 to = notice.position + notice.direction * riseDistance;
  tw::Move(t, to, duration).SetEase(engine::Ease::OutQuad).SetLink(object).OnComplete([object] {
    object->scene().Destroy(object);
  });
  const engine::vec4 faded(color.r, color.g, color.b, 0.f);
  // The fade waits for half the duration and fills the other half: with 1.1 s it starts at 0.55 s
  // and ends as the rise does.
  tw::To([text] { return text->color; }, [text](engine::vec4 c) { text->color = c; }, faded, duration * 0.5f)
      .SetDelay(duration * 0.5f)
      .SetLink(object);
}

}  // namespace content
