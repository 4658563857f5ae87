#pragma once
// MiniGameEntryGate: the gate into a mini game's play area. A world canvas over it shows the mini
// game's level and a progress bar; a thin box the size of the canvas stops projectiles.
//
// - Initialize() sizes the blocker box from the canvas rectangle and marks the gate initialised.
// - UpdateProgressBarImageFillAmount(v) sets the bar's target (clamped to 0..1); every frame the bar
//   eases up towards it and drops to it at once when above.
// - FadeOut() fades the canvas out over fadeOutDuration, then destroys the gate's object.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class BoxCollider;
namespace ui {
class Image;
class Text;
class UIGroup;
class UIRect;
}  // namespace ui
}  // namespace engine

namespace game {

class MiniGameEntryGate final : public engine::Component {
 public:
  engine::ui::UIRect* canvasRectTransform = nullptr;
  engine::ui::UIGroup* canvasGroup = nullptr;
  engine::ui::Image* progressBarImage = nullptr;
  engine::ui::Text* levelText = nullptr;
  engine::BoxCollider* projectileBlockerBox = nullptr;
  float fadeOutDuration = 0.3f;

  bool IsInitialized() const { return _isInitialized; }
  float FillTarget() const { return _fillTarget; }

  void Initialize();
  void SetText(const std::string& text);
  void UpdateProgressBarImageFillAmount(float fillAmount);
  void FadeOut();

  void Update() override;

 private:
  bool _isInitialized = false;
  float _fillTarget = 0.f;
  float _fillSpeed = 10.f;
};

}  // namespace game
