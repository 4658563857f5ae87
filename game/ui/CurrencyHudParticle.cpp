/*
 * Moves one UI image through a burst and then a homing flight, and reports the currency it carries
 * on arrival. Start sets the whole state for a flight, so the same object can be used again and
 * again. Update integrates velocity into position each frame and does nothing while the particle
 * is inactive.
 */
#include "game/ui/CurrencyHudParticle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace game {

namespace {

engine::ui::UIRect* RectOf(engine::ui::Image* image) {
  return image ? image->sceneObject().GetComponent<engine::ui::UIRect>() : nullptr;
}

// Gives a unit vector, or zero when the points nearly coincide, which avoids dividing by a
// vanishing length.
engine::vec2 DirectionTo(const engine::vec2& from, const engine::vec2& to) {
  const engine::vec2 d = to - from;
  const float length = glm::length(d);
  return length < 0.00001f ? engine::vec2(0.f) : d / length;
}

}  // namespace

CurrencyHudParticle::CurrencyHudParticle(engine::ui::Image& image, float moveAcceleration, float maxSpeed)
    : _image(&image), _moveAcceleration(moveAcceleration), _maxSpeed(maxSpeed) {
  // Kept as the unscaled size, so that callers can scale from it at each start without the factors
  // piling up.
  if (engine::ui::UIRect* rect = RectOf(&image)) _originalImageSize = rect->sizeDelta;
  image.sceneObject().SetActive(false);
}

engine::vec2 CurrencyHudParticle::Position() const {
  engine::ui::UIRect* rect = RectOf(_image.Get());
  return rect ? rect->anchoredPosition : engine::vec2(0.f);
}

void CurrencyHudParticle::SetPosition(const engine::vec2& position) {
  if (engine::ui::UIRect* rect = RectOf(_image.Get())) rect->anchoredPosition = position;
}

void CurrencyHudParticle::SetSize(const engine::vec2& size) {
  if (engine::ui::UIRect* rect = RectOf(_image.Get())) rect->sizeDelta = size;
}

void CurrencyHudParticle::Start(int carriedCurrency, const engine::vec2& from, const engine::vec2& destination,
                                float burstSpeed, float burstBrake, float burstDuration) {
  _carriedCurrency = carriedCurrency;
  // The x and y of a uniform direction in space: mostly sideways, sometimes nearly still.
  engine::Random& random = engine::Random::Global();
  const float z = random.Range(-1.f, 1.f);
  const float angle = random.Range(0.f, 6.2831853f);
  // With z uniform in -1 to 1, this is the length left for x and y in a unit vector: z = 0.6
  // leaves 0.8, so a burst speed of 2000 starts at 1600. The max guards the root against a
  // negative value from rounding.
  const float planar = std::sqrt(std::max(0.f, 1.f - z * z));
  _velocity = engine::vec2(std::cos(angle), std::sin(angle)) * planar * burstSpeed;
  _burstBrake = burstBrake;
  _burstDuration = burstDuration;
  _destination = destination;
  // A zero direction makes the arrival test's dot product zero, so the particle cannot arrive
  // during the burst, even if it flies across the destination.
  _firstDestinationDirection = engine::vec2(0.f);
  _activateTime = engine::Time::GameTime();
  _preIsBurstActive = true;
  _isActive = true;
  SetPosition(from);
  if (engine::ui::Image* image = _image.Get()) {
    image->sceneObject().SetActive(true);
    image->color = engine::vec4(1.f);
  }
}

// Raises no event, so a flight cut short here does not deliver its currency.
void CurrencyHudParticle::Deactivate() {
  _isActive = false;
  if (engine::ui::Image* image = _image.Get()) image->sceneObject().SetActive(false);
}

void CurrencyHudParticle::Update(float deltaTime) {
  if (!_isActive) return;
  engine::vec2 position = Position();
  const bool burst = engine::Time::GameTime() - _activateTime < _burstDuration;
  if (burst) {
    // A brake of 6 at 1/60 s removes a tenth of the velocity per frame. The clamp keeps a long
    // frame from reversing the motion.
    _velocity = glm::mix(_velocity, engine::vec2(0.f), std::clamp(_burstBrake * deltaTime, 0.f, 1.f));
  } else {
    if (_preIsBurstActive) {
      _preIsBurstActive = false;
      // Taken once, from where the burst left the particle; later directions are compared with
      // this one.
      _firstDestinationDirection = DirectionTo(position, _destination);
    }
    // The burst velocity left over is steered rather than replaced, so the path curves toward the
    // destination.
    _velocity += DirectionTo(position, _destination) * _moveAcceleration * deltaTime;
    const float speed = glm::length(_velocity);
    if (speed > _maxSpeed && speed > 0.f) _velocity *= _maxSpeed / speed;
  }
  position += _velocity * deltaTime;
  SetPosition(position);
  // If homing began toward (1, 0) and the particle is now beyond the target, the direction is
  // about (-1, 0) and the dot product is negative.
  if (glm::dot(DirectionTo(position, _destination), _firstDestinationDirection) < 0.f) {
    // Made inactive before the event, so listeners already see this particle as free.
    Deactivate();
    OnMovementFinished.Invoke(_carriedCurrency);
  }
}

}  // namespace game
