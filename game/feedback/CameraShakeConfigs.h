#pragma once
// Camera shake presets: CameraShakeConfig is one named shake (strength, noise speed, fades and how
// much it moves and turns the camera); CameraShakeConfigs is the asset that holds them, looked up by
// CameraShakeId. The shipped values live in content/data/config/camera_shakes.json; BuiltIn() is the
// set the game falls back on when that file cannot be used, one preset for every id.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/core/config/FieldTable.h"

namespace game {

enum class CameraShakeId : std::int32_t {
  Bump = 0,
  Explosion = 1,
  Earthquake = 2,
  BadTrip = 3,
  HandheldCamera = 4,
  Vibration = 5,
  RoughDriving = 6,
};

inline constexpr std::array<CameraShakeId, 7> kAllCameraShakeIds{
    CameraShakeId::Bump,           CameraShakeId::Explosion, CameraShakeId::Earthquake,  CameraShakeId::BadTrip,
    CameraShakeId::HandheldCamera, CameraShakeId::Vibration, CameraShakeId::RoughDriving};

std::string_view ToString(CameraShakeId id);
std::optional<CameraShakeId> ParseCameraShakeId(std::string_view name);

enum class CameraShakeState : std::int32_t { FadingIn = 0, FadingOut = 1, Sustained = 2, Inactive = 3 };

std::string_view ToString(CameraShakeState state);

struct CameraShakeConfig {
  CameraShakeId cameraShakeId = CameraShakeId::Bump;
  float Magnitude = 1.f;
  float Roughness = 1.f;
  float FadeInDuration = 0.f;   // seconds
  float FadeOutDuration = 0.f;  // seconds; 0 holds the shake until the shaker is reset
  engine::vec3 InfluenceOnPosition{0.f};  // metres per unit of noise, per axis
  engine::vec3 InfluenceOnRotation{0.f};  // degrees per unit of noise, per axis

  // The numbers only; the id and the two vectors are OtherField entries their reader handles.
  static const FieldTable<CameraShakeConfig>& Fields();
};

class CameraShakeConfigs {
 public:
  std::vector<CameraShakeConfig> cameraShakeConfigs;

  // The first preset with that id, or null.
  const CameraShakeConfig* Find(CameraShakeId id) const;

  static CameraShakeConfigs BuiltIn();
};

}  // namespace game
