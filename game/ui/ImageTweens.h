#pragma once
// Tweens of UI images shared by the HUD widgets.
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

// Fades the image's own colour alpha to `alpha`; dies with the image's object.
inline engine::tween::Tween FadeImage(engine::ui::Image& image, float alpha, float duration) {
  return engine::tween::ToAlpha([&image] { return image.Color(); }, [&image](engine::vec4 c) { image.SetColor(c); },
                                alpha, duration)
      .SetLink(&image.sceneObject());
}

}  // namespace game
