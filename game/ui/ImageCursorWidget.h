#pragma once
// ImageCursorWidget: an on-screen hand that follows the pointer, for screen recordings. Governed by
// GameConfigs::EnableCursorImage, read every frame: while off the hands stay hidden and the system
// cursor shows; while on the system cursor hides, the open hand shows while the pointer button is
// up and the closed hand while it is held, both ease toward clickScale and clickColor while held,
// and each press flashes clickImage (opaque, then fading out while growing to 1.5x over 0.2 s).
// The images are expected to share one parent rect, in whose local space they are placed.
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

class ImageCursorWidget final : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> cursorImageOpen;
  engine::Ref<engine::ui::Image> cursorImageClosed;
  engine::Ref<engine::ui::Image> clickImage;
  float clickScale = 0.85f;
  engine::vec4 clickColor{1.f};

  void OnEnabled() override;
  void AfterUpdate() override;

 private:
  void PlayClick(engine::ui::Image& click);

  engine::tween::Sequence _clickImageSequence;
};

}  // namespace game
