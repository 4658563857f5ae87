#pragma once
// RewardedButton: a button that is live only while a rewarded advertisement is ready and the owner
// has it active. While not live its disabledImages show; the text reads the original text when an
// ad is ready and "Ads Not\nReady" otherwise. It refreshes when the ads' ready state changes, when
// enabled, on SetActiveState and on SetButtonText (which replaces the original text). Its shine
// (shinnyEffect, if set) sweeps exactly while it is live.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIShineEffect.h"

namespace game {

class RewardedButton final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Image>> disabledImages;
  engine::Ref<engine::ui::Text> buttonText;
  engine::Ref<UIShineEffect> shinnyEffect;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  engine::ui::Button* Button();

  void Initialize();
  void SetActiveState(bool isActive);
  void SetButtonText(const std::string& text);

  void OnEnabled() override;
  void OnDestroyed() override;

 private:
  void Refresh();

  engine::ui::Button* _button = nullptr;
  std::string _origButtonText;
  std::string _adsNotReadyText;
  bool _isInitialized = false;
  bool _isActive = true;
  engine::Subscription _readyChanged;
};

}  // namespace game
