/*
 * Places the camera each frame from a small set of goal values and their eased copies. Outside
 * code and ApplyStageParameters write the goals; UpdateCamera moves the copies towards them and
 * builds the position and orientation anew from the target, the optional pivot and the latest
 * shake. Initialize must come first, since it records the values that later resets return to and
 * creates the shaker. An instant update takes the same path but jumps to the goals.
 */
#include "game/feedback/CameraController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/config/GameConfigs.h"

namespace game {

namespace {

const engine::vec3 kUp(0.f, 1.f, 0.f);

// `v` with its vertical removed, normalised; zero when hardly anything horizontal is left.
engine::vec3 Flatten(engine::vec3 v) {
  // The length check avoids a division by almost zero when the vector is close to vertical.
  v.y = 0.f;
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::vec3(0.f);
}

}  // namespace

void CameraController::Initialize() {
  if (_isInitialized) return;  // the recorded values stay those of the first call
  s_gameCamera = this;
  // Recorded before a stage can overwrite the fields, so ResetParameters returns to the values the
  // camera was set up with.
  _origDistance = distance;
  _origHeight = height;
  _origTiltAngle = tiltAngle;
  _origPanAngle = panAngle;
  _origPositionClampFactor = positionClampFactor;
  _origFinalOffset = finalOffset;
  _origPositionalTweenSpeed = positionalTweenSpeed;
  _origRotationalTweenSpeed = rotationalTweenSpeed;
  if (engine::Camera* camera = GameCamera()) {
    _origNearClipDistance = camera->nearClipPlane;
    _origFarClipDistance = camera->farClipPlane;
    _origFogStartDistance = camera->fogStart;
    _origFogEndDistance = camera->fogEnd;
  } else {
    engine::LogError(engine::Str("Camera controller on \"", sceneObject().Name(),
                                 "\" has no camera beside it; it moves its object only"));
  }
  _cameraShaker = std::make_unique<CameraShaker>(cameraShakeConfigs ? *cameraShakeConfigs : CameraShakeConfigs::BuiltIn());
  // Start at the goals rather than easing in from nothing.
  _currentDistance = distance;
  _currentHeight = height;
  _currentTiltAngle = tiltAngle;
  _currentPanAngle = panAngle;
  _currentFinalOffset = finalOffset;
  _isInitialized = true;
}

// Only the goals and the shaker are reset. The eased copies keep their values, so the camera
// glides back, and clip planes and fog stay as they are until SetNearFarClipPlaneDistance is
// called.
void CameraController::ResetParameters() {
  if (!_isInitialized) return;
  distance = _origDistance;
  height = _origHeight;
  tiltAngle = _origTiltAngle;
  panAngle = _origPanAngle;
  positionClampFactor = _origPositionClampFactor;
  finalOffset = _origFinalOffset;
  positionalTweenSpeed = _origPositionalTweenSpeed;
  rotationalTweenSpeed = _origRotationalTweenSpeed;
  ResetCameraShaker();
}

void CameraController::SetTarget(engine::Transform* target) {
  _target = target ? &target->sceneObject() : nullptr;
}

void CameraController::SetPivot(engine::Transform* pivot) { _pivot = pivot ? &pivot->sceneObject() : nullptr; }

engine::Transform* CameraController::TargetTransform() const {
  engine::SceneObject* target = _target.Get();
  return target ? &target->transform() : nullptr;
}

engine::Transform* CameraController::PivotTransform() const {
  engine::SceneObject* pivot = _pivot.Get();
  return pivot ? &pivot->transform() : nullptr;
}

engine::Camera* CameraController::GameCamera() {
  // The lookup is repeated for as long as it finds nothing, so a camera added later is still
  // picked up.
  if (!_gameCamera) _gameCamera = GetComponent<engine::Camera>();
  return _gameCamera.Get();
}

// Does not advance the shaker; the shake offsets of the last frame are applied again.
void CameraController::ForceUpdateInstantly() {
  if (TargetTransform()) UpdateCamera(true);
}

void CameraController::SetNearFarClipPlaneDistance(std::optional<float> nearDistance,
                                                   std::optional<float> farDistance, bool fogFollowsFar) {
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  // The recorded distances are still zero at this point, and falling back on them would collapse
  // the clip planes and the fog.
  if (!_isInitialized) {
    engine::LogWarning("Camera controller: clip planes set before Initialize; nothing recorded to restore, ignored");
    return;
  }
  camera->nearClipPlane = nearDistance.value_or(_origNearClipDistance);
  camera->farClipPlane = farDistance.value_or(_origFarClipDistance);
  // A far distance of 60 with fogFollowsFar gives fog from 60 to 60.01. Without the flag, or
  // without a far distance, the recorded fog returns.
  const bool fogWall = farDistance && fogFollowsFar;
  camera->fogStart = fogWall ? *farDistance : _origFogStartDistance;
  camera->fogEnd = fogWall ? *farDistance + 0.01f : _origFogEndDistance;
}

void CameraController::ApplyStageParameters(GameplayStage stage, bool instant) {
  // One stage's block of tuning: distance, height, tilt, pan and the offset along the flat forward.
  struct Block {
    float distance, height, tilt, pan, offsetZ;
  };
  const GameConfigs& c = GameConfigs::Instance();
  // The runner block is the default and serves every stage other than the two tested below.
  Block block{c.CameraRunnerModeDistance, c.CameraRunnerModeHeight, c.CameraRunnerModeTiltAngle,
              c.CameraRunnerModePanAngle, c.CameraRunnerModeOffsetZ};
  if (stage == GameplayStage::PreEnding)
    block = {c.CameraPreEndingModeDistance, c.CameraPreEndingModeHeight, c.CameraPreEndingModeTiltAngle,
             c.CameraPreEndingModePanAngle, c.CameraPreEndingModeOffsetZ};
  else if (stage == GameplayStage::MiniGame)
    block = {c.CameraMiniGameModeDistance, c.CameraMiniGameModeHeight, c.CameraMiniGameModeTiltAngle,
             c.CameraMiniGameModePanAngle, c.CameraMiniGameModeOffsetZ};
  // Only goals change here, and the following frames ease towards them. The x and y of
  // finalOffset, the clamp factor and the tween speeds are not part of a stage's block.
  distance = block.distance;
  height = block.height;
  tiltAngle = block.tilt;
  panAngle = block.pan;
  finalOffset.z = block.offsetZ;

  // This stage never jumps, whatever `instant` says, so the change into it is always a glide.
  if (stage == GameplayStage::PreEnding) {
    SetNearFarClipPlaneDistance(std::nullopt, c.CameraPreEndingModeFarClipDistance, true);
  } else {
    SetNearFarClipPlaneDistance(std::nullopt, std::nullopt, false);
    // Runner and None: a level just prepared (or unloaded) puts the camera in place at once.
    if (instant && stage != GameplayStage::MiniGame) ForceUpdateInstantly();
  }
}

void CameraController::ShakeCamera(CameraShakeId shakeId, bool resetPreviousShakes) {
  if (!_cameraShaker) {
    engine::LogWarning(engine::Str("Camera shake ", ToString(shakeId), " asked before the camera was initialised"));
    return;
  }
  // The reset has to precede the new shake, or it would end that one too.
  if (resetPreviousShakes) _cameraShaker->ResetShaker();
  _cameraShaker->Shake(shakeId);
}

void CameraController::ShakeGameCamera(CameraShakeId shakeId) {
  // Passes true, so a hit in the level replaces whatever shake is running, including one that
  // holds until reset.
  if (CameraController* camera = s_gameCamera.Get()) camera->ShakeCamera(shakeId, true);
}

void CameraController::ResetCameraShaker() {
  if (_cameraShaker) _cameraShaker->ResetShaker();
}

engine::vec3 CameraController::FlatForwardVector() const { return Flatten(transform().Forward()); }

engine::vec3 CameraController::FlatRightVector() const { return Flatten(transform().Right()); }

void CameraController::AfterUpdate() {
  // Without a target the shaker is not advanced either, so a running shake pauses until there is a
  // target again.
  if (!TargetTransform()) return;
  if (_cameraShaker) {
    // Advanced before the chase update, so the camera gets this frame's offsets and not those of
    // the previous one.
    _cameraShaker->Update(engine::Time::DeltaTime());
    _shakePosVector = _cameraShaker->PositionFactor();
    _shakeRotVector = _cameraShaker->RotationFactor();
  }
  UpdateCamera(false);
}

void CameraController::UpdateCamera(bool instant) {
  engine::Transform* target = TargetTransform();
  if (!target) return;
  const float dt = engine::Time::DeltaTime();
  // The share of the remaining way covered this frame: speed 10 at a step of 1/60 s covers one
  // sixth. The clamp matters because LerpUnclamped would overshoot on a long frame; from 0.1 s on,
  // the goal is reached exactly.
  const float kPosition = engine::Clamp01(positionalTweenSpeed * dt);
  const float kRotation = engine::Clamp01(rotationalTweenSpeed * dt);

  if (instant) {
    _currentDistance = distance;
    _currentHeight = height;
    _currentTiltAngle = tiltAngle;
    _currentPanAngle = panAngle;
    _currentFinalOffset = finalOffset;
  } else {
    _currentDistance = engine::LerpUnclamped(_currentDistance, distance, kPosition);
    _currentHeight = engine::LerpUnclamped(_currentHeight, height, kPosition);
    _currentPanAngle = engine::LerpUnclamped(_currentPanAngle, panAngle, kRotation);
    _currentTiltAngle = engine::LerpUnclamped(_currentTiltAngle, tiltAngle, kRotation);
    _currentFinalOffset = engine::Lerp(_currentFinalOffset, finalOffset, kPosition);
  }

  engine::vec3 followed = target->Position();
  if (engine::Transform* pivot = PivotTransform()) {
    const engine::vec3 from = pivot->Position();
    // With the pivot at x = 0, the player at x = 2 and a factor of 80, the followed point is at x
    // = 1.6, which softens sideways moves. Factors outside 0 to 100 are clamped. Without a pivot
    // the target itself is followed.
    followed = from + (followed - from) * engine::Clamp01(static_cast<float>(positionClampFactor) / 100.f);
  }
  const engine::vec3 targetPoint = followed + kUp * _currentHeight;

  // Read from the right: tilt about x, then pan about the vertical, then the target's own
  // rotation. That last one is not eased, so a turn of the target swings the camera at once.
  _currentTargetRotation = target->Rotation() * engine::AngleAxis(_currentPanAngle, kUp) *
                           engine::AngleAxis(_currentTiltAngle, engine::vec3(1.f, 0.f, 0.f));
  _currentTargetPosition = instant ? targetPoint : engine::Lerp(_currentTargetPosition, targetPoint, kPosition);

  engine::Transform& camera = transform();
  // Steps back from the target point against the rotated forward axis. With an unrotated target,
  // no pan, tilt 20 and distance 7, the camera sits about 2.39 above and 6.58 behind the point.
  camera.SetLocalPosition(_currentTargetPosition - _currentTargetRotation * engine::vec3(0.f, 0.f, 1.f) * _currentDistance);
  camera.LookAt(_currentTargetPosition);

  // Read after LookAt, because both vectors depend on the orientation just set.
  const engine::vec3 flatForward = FlatForwardVector();
  const engine::vec3 side = glm::cross(flatForward, kUp);
  // Added after LookAt, so the offset and the shake shift the whole view without turning it back
  // to the target point.
  camera.SetPosition(camera.Position() + side * _currentFinalOffset.x + kUp * _currentFinalOffset.y +
                     flatForward * _currentFinalOffset.z + _shakePosVector);
  // Comes last because LookAt overwrites the orientation. As that happens on every update, the
  // shake angles do not pile up from frame to frame.
  if (_shakeRotVector != engine::vec3(0.f)) camera.SetLocalEulerAngles(camera.LocalEulerAngles() + _shakeRotVector);
}

}  // namespace game
