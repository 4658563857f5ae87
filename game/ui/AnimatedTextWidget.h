#pragma once
// AnimatedTextWidget: a typewriter on the UI text of its object. At creation the text's content
// becomes fullText and the text is emptied; StartAnimation (run on enable with startOnEnable) types
// it out one character per timePerCharacter after startDelay, holds it for endDelay and one more
// character's time, then raises OnAnimationFinished and either starts again (loop) or stops.
// Characters are bytes: fullText is expected to be plain ASCII.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

class AnimatedTextWidget final : public engine::Component {
 public:
  float timePerCharacter = 0.1f;
  float startDelay = 0.f;
  float endDelay = 0.f;
  bool loop = true;
  bool startOnEnable = true;
  engine::ui::Text* textMesh = nullptr;
  std::string fullText;
  int currentCharacterIndex = -1;
  float animationStartTime = -1.f;  // game time; negative while stopped
  engine::Event<> OnAnimationFinished;

  void StartAnimation();

  void OnCreate() override;
  void OnEnabled() override;
  void Update() override;
  void OnDestroyed() override { OnAnimationFinished.Clear(); }

 private:
  void ShowCharacters(int index);
};

}  // namespace game
