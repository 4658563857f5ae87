/*
 * Puts a sword's icon, deflect count and damage into one gate box, writing the numbers as decimal
 * text and skipping widgets that are not set.
 */
#include "game/elements/SwordGateBoxUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void SwordGateBoxUI::Set(engine::ui::SpriteId icon) {
  if (imageComponent) imageComponent->SetSprite(icon);
}

void SwordGateBoxUI::SetTexts(int deflectCount, int damage) {
  if (deflectCountText) deflectCountText->SetText(std::to_string(deflectCount));
  if (damageCountText) damageCountText->SetText(std::to_string(damage));
}

}  // namespace game
