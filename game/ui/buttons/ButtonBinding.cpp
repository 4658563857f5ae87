/*
 * Wraps button and toggle events with a log line and an optional click sound; a binding lasts as
 * long as the returned subscription is held.
 */
#include "game/ui/buttons/ButtonBinding.h"

#include "engine/core/Log.h"
#include "game/feedback/AudioManager.h"

namespace game {

void PlayButtonSound() { AudioManager::PlaySound(SoundID::Button, true, 1.f, false); }

engine::Subscription BindButton(engine::ui::Button& button, std::string name, ButtonSound sound,
                                std::function<void()> onClick) {
  return button.onClick.Subscribe([name = std::move(name), sound, onClick = std::move(onClick)] {
    engine::LogInfo(engine::Str("button pressed: ", name));
    // The callback runs before the sound, and an empty one is allowed, leaving just the log and
    // the sound.
    if (onClick) onClick();
    if (sound == ButtonSound::Button) PlayButtonSound();
  });
}

engine::Subscription BindToggle(engine::ui::Toggle& toggle, std::string name, ButtonSound sound,
                                std::function<void(bool)> onChanged) {
  return toggle.onValueChanged.Subscribe([name = std::move(name), sound, onChanged = std::move(onChanged)](bool value) {
    engine::LogInfo(engine::Str("toggle changed: ", name, value ? " on" : " off"));
    // Here the sound comes first, so a callback that changes the sound flag does not affect its
    // own click: switching sound off is requested while it is still on.
    if (sound == ButtonSound::Button) PlayButtonSound();
    if (onChanged) onChanged(value);
  });
}

}  // namespace game
