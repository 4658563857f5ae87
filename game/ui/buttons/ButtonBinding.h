#pragma once
// BindButton: hands a button's click to a handler, with the one info line every press writes
// ("button pressed: <name>") and, where the game's button sound belongs to it, that sound
// (AudioManager::PlaySound(Button, dominate, pitch 1, no loop)) after the handler.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace game {

enum class ButtonSound { None, Button };

engine::Subscription BindButton(engine::ui::Button& button, std::string name, ButtonSound sound,
                                std::function<void()> onClick);
// A toggle's changes: the line names the new value ("toggle changed: <name> on/off").
engine::Subscription BindToggle(engine::ui::Toggle& toggle, std::string name, ButtonSound sound,
                                std::function<void(bool)> onChanged);
// The button sound itself, for handlers that play it at their own moment.
void PlayButtonSound();

}  // namespace game
