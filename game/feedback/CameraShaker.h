#pragma once
// CameraShaker: a smooth camera shake from 2D Perlin noise that fades in, may hold, and fades out.
// A plain object owned by the camera controller, which calls Update once a frame (after the frame's
// updates) and adds PositionFactor (metres) and RotationFactor (degrees) to the camera.
//
// - Built from a CameraShakeConfigs: the first preset of an id wins, later ones are ignored. The
//   defaults come from the live GameConfigs (CameraShakeDefault*).
// - Each Shake replaces the shake before it: the shaker is reset, then the new shake takes its own
//   strength, noise speed, fades and influences. How it starts follows the reset, that is the
//   default fade-in: while that is positive every shake starts from silence, and one without a
//   fade-in of its own stays silent (Sustained, strength 0) until the next reset, so a preset meant
//   to hit at once is given a short fade-in instead; with no default fade-in every shake starts at
//   full strength. A shake without a fade-out holds at full strength until the shaker is reset.
// - ResetShaker puts the default strength and fades back and clears the influences, so a reset
//   shaker moves nothing until the next Shake. PositionOffset and RotationOffset are constant
//   offsets added to the outputs whatever the shaker does.
// - Update advances the noise and the fade twice a frame: once for the position, once for the
//   rotation. The outputs never carry a not-a-number component (it reads as 0).
// - Each reset starts the noise walk at a random whole number in [-100, 99].
#include <map>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/feedback/CameraShakeConfigs.h"

namespace game {

class CameraShaker {
 public:
  float Magnitude = 1.f;
  float Roughness = 1.f;
  float DefaultMagnitude = 1.f;
  float DefaultRoughness = 1.f;
  engine::vec3 InfluenceInLocalPosition{0.f};
  engine::vec3 InfluenceInLocalRotation{0.f};
  engine::vec3 DefaultPosInfluence{1.f};
  engine::vec3 DefaultRotationInfluence{1.f};
  float DefaultFadeOutDuration = 1.f;
  float DefaultFadeInDuration = 1.f;
  engine::vec3 PositionOffset{0.f};
  engine::vec3 RotationOffset{0.f};

  explicit CameraShaker(const CameraShakeConfigs& configs);

  void ResetShaker();

  // A preset; an id the presets do not hold is reported and the current shake goes on.
  void Shake(CameraShakeId shakeId);
  void Shake();
  void Shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  void Shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime, const engine::vec3& posInfluence,
             const engine::vec3& rotInfluence);

  // One frame of `deltaTime` seconds; Update() takes the frame step of the game clock.
  void Update();
  void Update(float deltaTime);

  const engine::vec3& PositionFactor() const { return _positionFactor; }
  const engine::vec3& RotationFactor() const { return _rotationFactor; }
  // 0 silent ... 1 full strength.
  float CurrentFadeTime() const { return _currentFadeTime; }

  CameraShakeState GetCurrentState() const;
  bool IsShaking() const { return GetCurrentState() != CameraShakeState::Inactive; }
  bool IsSustained() const { return _currentFadeTime > 0.f || _sustain; }
  bool IsFadingOut() const { return !_sustain && _currentFadeTime > 0.f; }
  bool IsFadingIn() const { return _currentFadeTime < 1.f && _sustain && _fadeInDuration > 0.f; }

 private:
  void Start(float magnitude, float roughness, float fadeInTime, float fadeOutTime, const engine::vec3& posInfluence,
             const engine::vec3& rotInfluence);
  engine::vec3 ShakeStep(float deltaTime);

  float _roughnessMode = 1.f;
  float _magnitudeMod = 1.f;
  float _fadeOutDuration = 0.f;
  float _fadeInDuration = 0.f;
  bool _sustain = false;
  float _tick = 0.f;
  engine::vec3 _shakeInfluencerVector{0.f};
  float _currentFadeTime = 0.f;
  engine::vec3 _positionFactor{0.f};
  engine::vec3 _rotationFactor{0.f};
  std::map<CameraShakeId, CameraShakeConfig> idConfigPairs;
  // The noise walk's starting points come from a source of the shaker's own, so shaking the camera
  // never shifts the game's shared random sequence (same seed, same level, shake or not).
  engine::Random _random{0x5eedcafe};
};

}  // namespace game
