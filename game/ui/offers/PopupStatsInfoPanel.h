#pragma once
// The stats block of a gun offer: "Level N" of the offered gun and one line per stat (range, rate,
// power) with the current value beside the offered one, the offered value coloured higherValueColor
// when it is higher (or there is no current value) and sameValueColor otherwise.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/player/guns/GunData.h"

namespace game {

class PopupStatInfoLine final : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> previousValueText;
  engine::Ref<engine::ui::Text> nextValueText;
  engine::vec4 sameValueColor{1.f};
  engine::vec4 higherValueColor{0.2f, 0.8f, 0.3f, 1.f};

  bool IsInitialized() const { return _isInitialized; }
  void Initialize() { _isInitialized = true; }
  // An empty previous value reads "0"; values read as whole numbers when within 0.05 of one.
  void SetValues(bool isHidden, bool isPreviousEmpty, float previous, float next);

 private:
  bool _isInitialized = false;
};

class PopupStatsInfoPanel final : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<PopupStatInfoLine> rangeStatInfoLine;
  engine::Ref<PopupStatInfoLine> rateStatInfoLine;
  engine::Ref<PopupStatInfoLine> powerStatInfoLine;

  // With setRateValueToIncremental the offered rate is never shown below the current one.
  void SetStatValues(const GunData& current, GunData offered, bool setRateValueToIncremental);
};

}  // namespace game
