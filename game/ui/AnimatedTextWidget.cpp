/*
 * Types a stored text into a UI text by turning the game time since the start into the index of
 * the last visible character. Update does this each frame while the start time is not negative,
 * and ShowCharacters touches the UI only when the index changes.
 */
#include "game/ui/AnimatedTextWidget.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace game {

void AnimatedTextWidget::OnCreate() {
  textMesh = GetComponent<engine::ui::Text>();
  if (!textMesh) return;
  fullText = textMesh->GetText();
  textMesh->SetText({});
}

void AnimatedTextWidget::OnEnabled() {
  if (startOnEnable) StartAnimation();
}

void AnimatedTextWidget::StartAnimation() {
  animationStartTime = static_cast<float>(engine::Time::GameTime());
  currentCharacterIndex = -1;
  if (textMesh) textMesh->SetText({});
}

void AnimatedTextWidget::ShowCharacters(int index) {
  if (index == currentCharacterIndex) return;
  currentCharacterIndex = index;
  if (textMesh) textMesh->SetText(std::string_view(fullText).substr(0, static_cast<std::size_t>(index + 1)));
}

void AnimatedTextWidget::Update() {
  if (animationStartTime < 0.f) return;
  const float t = static_cast<float>(engine::Time::GameTime()) - animationStartTime;
  const int length = static_cast<int>(fullText.size());
  // With 5 characters at 0.1 s and no delays this is 0.6 s: the last character appears at 0.5 s
  // and stays for one more step.
  const float endTime = startDelay + endDelay + timePerCharacter * static_cast<float>(length + 1);
  if (t < startDelay) return ShowCharacters(-1);
  // The small slack keeps a frame that lands on a character's boundary (0.1 s = 6 frames of 1/60
  // summed in floats) from showing it one frame late.
  constexpr float kSlack = 1e-4f;
  if (t < endTime - kSlack) {
    const int index = timePerCharacter > 0.f
                          ? static_cast<int>(std::floor((t - startDelay + kSlack) / timePerCharacter)) - 1
                          : length - 1;
    return ShowCharacters(std::min(index, length - 1));
  }
  if (loop) {
    StartAnimation();
  } else {
    animationStartTime = -1.f;
    currentCharacterIndex = -1;
  }
  // Raised after the state is settled, so a listener that calls StartAnimation does not have its
  // start time overwritten here.
  OnAnimationFinished.Invoke();
}

}  // namespace game
