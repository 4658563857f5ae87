#pragma once
// CurrencyHudParticle: one coin of the currency counter's add animation, a plain object owned by the
// widget's pool over one UI image (positions are the image rect's anchored position, in the
// particle container's local units with the icon at the origin).
//
// Start: a burst velocity (x and y of a random unit direction x the burst speed), then each frame
// the burst is braked toward zero for `burstDuration` seconds; after that it homes in on the
// destination, accelerating up to the maximum speed. Once it has passed its destination (the
// direction to it turns against the first homing direction) it goes inactive and raises
// OnMovementFinished(carried currency).
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class CurrencyHudParticle {
 public:
  CurrencyHudParticle(engine::ui::Image& image, float moveAcceleration, float maxSpeed);

  bool IsActive() const { return _isActive; }
  engine::ui::Image* Image() const { return _image.Get(); }
  int CarriedCurrency() const { return _carriedCurrency; }
  engine::vec2 Position() const;
  const engine::vec2& OriginalImageSize() const { return _originalImageSize; }

  void SetSize(const engine::vec2& size);
  void Start(int carriedCurrency, const engine::vec2& from, const engine::vec2& destination, float burstSpeed,
             float burstBrake, float burstDuration);
  void Deactivate();
  void Update(float deltaTime);

  engine::Event<int> OnMovementFinished;

 private:
  void SetPosition(const engine::vec2& position);

  engine::Ref<engine::ui::Image> _image;
  bool _isActive = false;
  int _carriedCurrency = 0;
  bool _preIsBurstActive = false;
  double _activateTime = 0.0;
  float _burstBrake = 0.f;
  float _burstDuration = 0.f;
  float _moveAcceleration = 0.f;
  float _maxSpeed = 0.f;
  engine::vec2 _velocity{0.f};
  engine::vec2 _destination{0.f};
  engine::vec2 _firstDestinationDirection{0.f};
  engine::vec2 _originalImageSize{0.f};
};

}  // namespace game
