#pragma once
// SwordGateBoxUI: one box of a sword gate's row, one per sword the gate gives: the sword's icon, how
// many shots it deflects and the damage it deals. Every reference may be missing (then skipped).
#include "engine/scene/Component.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class SwordGateBoxUI final : public engine::Component {
 public:
  engine::ui::Image* imageComponent = nullptr;
  engine::ui::Text* deflectCountText = nullptr;
  engine::ui::Text* damageCountText = nullptr;

  void Set(engine::ui::SpriteId icon);
  // Both numbers as plain integers.
  void SetTexts(int deflectCount, int damage);
};

}  // namespace game
