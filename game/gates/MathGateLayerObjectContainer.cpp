/*
 * The container turns a health value into a number of standing layers and demolishes the surplus
 * as health falls. Initialize fixes the health per layer and builds _actives, the stack
 * RemoveLayers pops from, so it has to run first. The health itself belongs to the caller and is
 * updated through a reference.
 */
#include "game/gates/MathGateLayerObjectContainer.h"

#include <algorithm>
#include <cmath>

#include "game/feedback/AudioManager.h"
#include "game/gates/MathGateLayerObject.h"

namespace game {

int MathGateLayerObjectContainer::LayerCountFor(float health) const {
  if (_healthPerLayer <= 0.f) return 0;
  // Rounding up keeps a partly damaged layer standing: at 25 health per layer, 51 gives 3 layers,
  // 50 gives 2 and 0 gives none.
  return static_cast<int>(std::ceil(health / _healthPerLayer));
}

void MathGateLayerObjectContainer::Initialize(float maxHealth, float currentHealth) {
  const int count = static_cast<int>(mathGateLayerObjects.size());
  _healthPerLayer = count > 0 ? maxHealth / static_cast<float>(count) : 0.f;
  _currentActiveLayerCount = std::min(count, LayerCountFor(std::clamp(currentHealth, 0.f, maxHealth)));
  _actives.clear();
  // Walking from the last index down leaves the lowest intact layer at the back of _actives, where
  // RemoveLayers pops it first. With 4 layers and 3 active, the order is 3, 2, 1.
  for (int i = count - 1; i >= 0; --i) {
    MathGateLayerObject* layer = mathGateLayerObjects[static_cast<std::size_t>(i)];
    if (!layer) continue;
    const bool intact = i >= count - _currentActiveLayerCount;
    layer->Initialize(intact);
    layer->SetVisibilityState(intact);
    if (intact) {
      _actives.push_back(layer);
      layer->SetDemolishedMaterial(demolishedMaterial);
    }
  }
  _isInitialized = true;
}

bool MathGateLayerObjectContainer::RemoveLayers(float inputValue, float& currentHealth, float& remainingInputValue) {
  // This has to be computed before the next line lowers currentHealth.
  remainingInputValue = inputValue - currentHealth;
  currentHealth = std::max(0.f, currentHealth - inputValue);
  const int newCount = LayerCountFor(currentHealth);
  const bool layerFell = newCount != _currentActiveLayerCount;
  if (layerFell) {
    // One hit can fell several layers: at 25 per layer, a hit of 55 on 75 health leaves 20, so the
    // stack shrinks from 3 to 1.
    while (!_actives.empty() && static_cast<int>(_actives.size()) - 1 >= newCount) {
      _actives.back()->DemolishFeedback();
      _actives.pop_back();
    }
    _currentActiveLayerCount = newCount;
  }
  // Heard only when a layer actually falls, so a layer's hits stay the gate's hit sound.
  AudioManager::PlaySound(SoundID::LayeredGateBreak, layerFell, 1.f, false);
  // A hit that exactly uses up the health leaves 0 and returns false.
  return std::fabs(remainingInputValue) >= 0.000001f && remainingInputValue >= 0.f;
}

}  // namespace game
