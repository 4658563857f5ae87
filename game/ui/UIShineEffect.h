#pragma once
// UIShineEffect: a bright band that sweeps across referenceImage, left to right in 2.5 s and again,
// while shining. Initialize (once) gives the image its own copy of referenceShineMaterial, whose
// _ShineLocation (0..1 across the image) it then moves; StopShine freezes the band where it is.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace game {

class UIShineEffect final : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> referenceImage;
  std::shared_ptr<engine::Material> referenceShineMaterial;

  bool IsInitialized() const { return _isInitialized; }
  bool IsShining() const { return _shine; }
  float ShinePosition() const { return _shinePositon; }

  void Initialize();
  void StartShine() { _shine = true; }
  void StopShine() { _shine = false; }

  void Update() override;

 private:
  bool _isInitialized = false;
  bool _shine = false;
  float _shinePositon = 0.f;
  float _shineSpeed = 0.f;
  float _timer = 0.f;
  engine::PropertyId _shineLocationParameterID;
  std::shared_ptr<engine::Material> _spriteMaterial;
};

}  // namespace game
