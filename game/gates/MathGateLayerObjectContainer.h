#pragma once
// MathGateLayerObjectContainer: the stack of breakable layers of a layered sub gate. The layers share
// the maximum health evenly; the lowest intact layer breaks first as health falls.
//
// - Initialize(maxHealth, currentHealth): the top ceil(current / per-layer) layers are intact (with
//   fragments, visible); the others are hidden.
// - RemoveLayers(input, currentHealth, remaining): takes `input` off `currentHealth` (not below 0),
//   demolishes the layers above the new count, writes remaining = input - old health and returns
//   true when the input went past the health.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace game {

class MathGateLayerObject;

class MathGateLayerObjectContainer final : public engine::Component {
 public:
  std::shared_ptr<engine::Material> demolishedMaterial;
  std::vector<MathGateLayerObject*> mathGateLayerObjects;

  bool IsInitialized() const { return _isInitialized; }
  int CurrentActiveLayerCount() const { return _currentActiveLayerCount; }
  bool AllLayersRemoved() const { return _currentActiveLayerCount == 0; }
  float HealthPerLayer() const { return _healthPerLayer; }
  const std::vector<MathGateLayerObject*>& Actives() const { return _actives; }

  void Initialize(float maxHealth, float currentHealth);
  bool RemoveLayers(float inputValue, float& currentHealth, float& remainingInputValue);

 private:
  int LayerCountFor(float health) const;

  bool _isInitialized = false;
  int _currentActiveLayerCount = 0;
  std::vector<MathGateLayerObject*> _actives;
  float _healthPerLayer = 0.f;
};

}  // namespace game
