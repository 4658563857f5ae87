#pragma once
// MathGateSubLayered: a sub gate behind a stack of breakable layers with health. Hits take health
// (and layers) first; only what a hit has beyond the remaining health changes the number. A health
// bar over the gate shows how much is broken.
//
// - Initialize(roadDistance): the sub gate's own start, then health = clamp(health, 0,
//   MathGateLayeredMaxHealth) and a layer container made from mineContainerTemplate under it.
// - IncreaseGateValue(v): while health is left, the layers take v and any excess goes to the number.
#include "engine/scene/Template.h"
#include "game/gates/MathGateSub.h"

namespace engine::ui {
class Canvas;
class Image;
}  // namespace engine::ui

namespace game {

class MathGateLayerObjectContainer;

class MathGateSubLayered final : public MathGateSub {
 public:
  engine::ui::Image* fillImage = nullptr;
  engine::ui::Canvas* healthBar = nullptr;
  engine::Template<MathGateLayerObjectContainer> mineContainerTemplate;
  float health = 100.f;

  float CurrentHealth() const { return _currentHealth; }
  MathGateLayerObjectContainer* ActiveLayerObjectContainer() const { return _activeLayerObjectContainer; }

  void Initialize(float roadDistance) override;
  void IncreaseGateValue(float inputValue) override;

 private:
  void SetProgressBar(float progress);

  float _currentHealth = 0.f;
  MathGateLayerObjectContainer* _activeLayerObjectContainer = nullptr;
  float _healthBarStartPosX = 0.f;
  float _healthBarLength = 0.f;
};

}  // namespace game
