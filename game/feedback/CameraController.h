#pragma once
// CameraController: the game camera behind the running player. It orbits a target point between the
// road's centre line (the runner's road pivot) and the player, at a distance, height, tilt and pan
// that it eases towards their goals, so stage changes glide instead of cutting. It also sets the
// camera's clip planes and fog per stage and adds the camera shake.
//
// - Lives on the camera's object next to an engine::Camera (GameCamera, found on first use).
// - Initialize() once (the gameplay controller does): records the eight tuning fields, the camera's
//   clip planes and fog, and creates the shaker from cameraShakeConfigs (the built-in presets when
//   none is set). ResetParameters() puts the recorded tuning back and resets the shaker.
// - Target and pivot are held as references that read null once their object is destroyed: a level
//   and its player go while the camera stays. Without a target the camera does nothing each frame.
// - AfterUpdate (after every component moved this frame): the shaker advances, then the chase
//   update eases towards the goals at the frame step of the game clock. ForceUpdateInstantly() is one
//   chase update with every eased value at its goal.
// - Flat frame: the camera's forward (or right) with the vertical removed, normalised; zero when the
//   camera looks straight up or down. finalOffset.x moves along cross(flat forward, up), which in the
//   engine's left-handed axes is the camera's left; .y along world up; .z along the flat forward.
// - ApplyStageParameters(stage, instant): the stage's block of camera tuning from GameConfigs, with
//   the far clip and its fog wall for the pre-ending stage and the recorded clip and fog otherwise.
#include <memory>
#include <optional>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "game/core/config/GameplayStage.h"
#include "game/feedback/CameraShakeConfigs.h"
#include "game/feedback/CameraShaker.h"

namespace engine {
class SceneObject;
}

namespace game {

class CameraController final : public engine::Component {
 public:
  float distance = 7.f;           // metres from the target point
  float height = 2.f;             // metres of the target point above the followed position
  float tiltAngle = 20.f;         // degrees of pitch
  float panAngle = 0.f;           // degrees of yaw
  int positionClampFactor = 80;   // percent of the way from the road pivot to the player
  engine::vec3 finalOffset{0.f};  // in the camera's flat frame (see above)
  float positionalTweenSpeed = 10.f;  // per second: distance, height, offset and target point
  float rotationalTweenSpeed = 1.f;   // per second: tilt and pan
  std::shared_ptr<const CameraShakeConfigs> cameraShakeConfigs;

  void Initialize();
  bool IsInitialized() const { return _isInitialized; }
  void ResetParameters();

  void SetTarget(engine::Transform* target);
  void SetPivot(engine::Transform* pivot);
  engine::Transform* TargetTransform() const;
  engine::Transform* PivotTransform() const;

  void ForceUpdateInstantly();
  // Missing distances put back the ones recorded at Initialize; with fogFollowsFar and a far
  // distance the fog starts at it and ends 1 cm behind, a fog wall at the far clip.
  void SetNearFarClipPlaneDistance(std::optional<float> nearDistance, std::optional<float> farDistance,
                                   bool fogFollowsFar);
  void ApplyStageParameters(GameplayStage stage, bool instant);

  void ShakeCamera(CameraShakeId shakeId, bool resetPreviousShakes);
  // Shakes the game's camera (the last one initialised) for a moment that happens out in the level
  // (a crate or a block broken); nothing before any camera is initialised or once it is gone.
  static void ShakeGameCamera(CameraShakeId shakeId);
  void ResetCameraShaker();

  engine::vec3 FlatForwardVector() const;
  engine::vec3 FlatRightVector() const;
  engine::Camera* GameCamera();
  CameraShaker* GetCameraShaker() { return _cameraShaker.get(); }

  // The eased values of the last chase update.
  float CurrentDistance() const { return _currentDistance; }
  float CurrentHeight() const { return _currentHeight; }
  float CurrentTiltAngle() const { return _currentTiltAngle; }
  float CurrentPanAngle() const { return _currentPanAngle; }
  const engine::vec3& CurrentFinalOffset() const { return _currentFinalOffset; }
  const engine::vec3& CurrentTargetPosition() const { return _currentTargetPosition; }

  void AfterUpdate() override;

 private:
  void UpdateCamera(bool instant);

  std::unique_ptr<CameraShaker> _cameraShaker;
  static inline engine::Ref<CameraController> s_gameCamera{};
  engine::Ref<engine::SceneObject> _target;
  engine::Ref<engine::SceneObject> _pivot;
  engine::Ref<engine::Camera> _gameCamera;
  bool _isInitialized = false;

  float _currentDistance = 0.f, _currentHeight = 0.f, _currentTiltAngle = 0.f, _currentPanAngle = 0.f;
  engine::vec3 _currentFinalOffset{0.f};
  engine::vec3 _currentTargetPosition{0.f};
  engine::quat _currentTargetRotation{1.f, 0.f, 0.f, 0.f};

  float _origDistance = 0.f, _origHeight = 0.f, _origTiltAngle = 0.f, _origPanAngle = 0.f;
  int _origPositionClampFactor = 0;
  engine::vec3 _origFinalOffset{0.f};
  float _origPositionalTweenSpeed = 0.f, _origRotationalTweenSpeed = 0.f;
  float _origNearClipDistance = 0.f, _origFarClipDistance = 0.f;
  float _origFogStartDistance = 0.f, _origFogEndDistance = 0.f;

  engine::vec3 _shakePosVector{0.f};
  engine::vec3 _shakeRotVector{0.f};
};

}  // namespace game
