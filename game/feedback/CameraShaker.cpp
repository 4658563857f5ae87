/*
 * The shaker turns a walk along 2D Perlin noise into a position and a rotation offset scaled by a
 * fade strength between 0 and 1. The Shake overloads all end in Start, which resets the state and
 * then writes the new shake's values; nothing moves until Update runs. Update samples ShakeStep
 * for each output, and both samples advance the same _tick, _currentFadeTime and _sustain, so
 * their order matters. _sustain tells rising or holding (true) from falling (false), and
 * GetCurrentState derives the state from it and the strength.
 */
#include "game/feedback/CameraShaker.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/config/GameConfigs.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

CameraShaker::CameraShaker(const CameraShakeConfigs& configs) {
  // emplace leaves an existing key untouched, so a repeated id keeps its earlier preset.
  for (const CameraShakeConfig& config : configs.cameraShakeConfigs) idConfigPairs.emplace(config.cameraShakeId, config);
  const GameConfigs& tuning = GameConfigs::Instance();
  DefaultMagnitude = tuning.CameraShakeDefaultMagnitude;
  DefaultRoughness = tuning.CameraShakeDefaultRoughness;
  DefaultPosInfluence = engine::vec3(1.f) * tuning.CameraShakeDefaultPosInfluence;
  DefaultRotationInfluence = engine::vec3(1.f) * tuning.CameraShakeDefaultRotInfluence;
  DefaultFadeOutDuration = tuning.CameraShakeDefaultFadeOutDuration;
  DefaultFadeInDuration = tuning.CameraShakeDefaultFadeInDuration;
  // This has to come last, because the reset copies the defaults assigned above into the working
  // fields.
  ResetShaker();
}

void CameraShaker::ResetShaker() {
  Magnitude = DefaultMagnitude;
  Roughness = DefaultRoughness;
  _fadeInDuration = DefaultFadeInDuration;
  _fadeOutDuration = DefaultFadeOutDuration;
  _sustain = _fadeInDuration > 0.f;
  // With a positive fade-in the strength climbs from 0 while _sustain is true; otherwise it starts
  // at 1 with _sustain false, which GetCurrentState reports as FadingOut.
  _currentFadeTime = _fadeInDuration > 0.f ? 0.f : 1.f;
  _tick = static_cast<float>(_random.Range(-100, 100));
  // Without this the reset shaker would fade a default shake in with the last shake's influences.
  InfluenceInLocalPosition = engine::vec3(0.f);
  InfluenceInLocalRotation = engine::vec3(0.f);
}

void CameraShaker::Shake(CameraShakeId shakeId) {
  auto it = idConfigPairs.find(shakeId);
  if (it == idConfigPairs.end()) {
    engine::LogWarning(engine::Str("Camera shake ", ToString(shakeId), " has no preset; no shake is started"));
    return;
  }
  const CameraShakeConfig& c = it->second;
  Start(c.Magnitude, c.Roughness, c.FadeInDuration, c.FadeOutDuration, c.InfluenceOnPosition, c.InfluenceOnRotation);
}

void CameraShaker::Shake() {
  Start(DefaultMagnitude, DefaultRoughness, DefaultFadeInDuration, DefaultFadeOutDuration, DefaultPosInfluence,
        DefaultRotationInfluence);
}

void CameraShaker::Shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  Start(magnitude, roughness, fadeInTime, fadeOutTime, DefaultPosInfluence, DefaultRotationInfluence);
}

void CameraShaker::Shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                         const engine::vec3& posInfluence, const engine::vec3& rotInfluence) {
  Start(magnitude, roughness, fadeInTime, fadeOutTime, posInfluence, rotInfluence);
}

void CameraShaker::Start(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                         const engine::vec3& posInfluence, const engine::vec3& rotInfluence) {
  // The reset writes the same six fields as the lines below, so running it later would wipe the
  // new shake. It also leaves _sustain and _currentFadeTime as the default fade-in set them, not
  // as fadeInTime would.
  ResetShaker();
  Magnitude = magnitude;
  Roughness = roughness;
  _fadeInDuration = fadeInTime;
  _fadeOutDuration = fadeOutTime;
  InfluenceInLocalPosition = posInfluence;
  InfluenceInLocalRotation = rotInfluence;
}

engine::vec3 CameraShaker::ShakeStep(float dt) {
  // Three different paths through the noise keep the axes from moving in step, and subtracting 0.5
  // centres the samples around zero so the shake swings both ways.
  _shakeInfluencerVector = engine::vec3(engine::PerlinNoise(_tick, 0.f), engine::PerlinNoise(0.f, _tick),
                                        engine::PerlinNoise(_tick, _tick)) -
                           engine::vec3(0.5f);
  // The strength first climbs to 1; the next step then clears _sustain if there is a fade-out, and
  // that same step already begins the descent. With dt 0.02 and a fade-in of 0.2 each step adds
  // 0.1, so ten steps, or five updates, reach full strength.
  if (_fadeInDuration > 0.f && _sustain) {
    if (_currentFadeTime < 1.f)
      _currentFadeTime = std::min(_currentFadeTime + dt / _fadeInDuration, 1.f);
    else if (_fadeOutDuration > 0.f)
      _sustain = false;
  }
  // A zero fade-out drops the strength straight to 0 here, which also avoids dividing by zero.
  if (!_sustain)
    _currentFadeTime = _fadeOutDuration > 0.f ? std::max(_currentFadeTime - dt / _fadeOutDuration, 0.f) : 0.f;
  // While fading out, the noise walk slows along with the strength: at 0.5 it advances half as far
  // per step.
  _tick += dt * Roughness * _roughnessMode * (_sustain ? 1.f : _currentFadeTime);
  return _shakeInfluencerVector * Magnitude * _magnitudeMod * _currentFadeTime;
}

void CameraShaker::Update() { Update(engine::Time::DeltaTime()); }

void CameraShaker::Update(float deltaTime) {
  engine::vec3 position(0.f), rotation(0.f);
  if (GetCurrentState() != CameraShakeState::Inactive) {
    // The product is taken per component, so an influence of 0 silences that axis. The rotation is
    // sampled one step further along the noise than the position.
    position += ShakeStep(deltaTime) * InfluenceInLocalPosition;
    rotation += ShakeStep(deltaTime) * InfluenceInLocalRotation;
  }
  // The offsets are added outside the state check, so an inactive shaker still outputs them.
  _positionFactor = GenericUtilities::FlattenIfNaN(position + PositionOffset);
  _rotationFactor = GenericUtilities::FlattenIfNaN(rotation + RotationOffset);
}

// The order of the tests matters: the last Sustained case is reached only at full strength with
// _sustain set, and Inactive needs both strength 0 and _sustain cleared.
CameraShakeState CameraShaker::GetCurrentState() const {
  if (_currentFadeTime < 1.f && _sustain)
    return _fadeInDuration > 0.f ? CameraShakeState::FadingIn : CameraShakeState::Sustained;
  if (_currentFadeTime > 0.f && !_sustain) return CameraShakeState::FadingOut;
  if (_currentFadeTime > 0.f || _sustain) return CameraShakeState::Sustained;
  return CameraShakeState::Inactive;
}

}  // namespace game
