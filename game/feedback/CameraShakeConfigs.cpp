#include "game/feedback/CameraShakeConfigs.h"

namespace game {

namespace {

// Ordered by the numeric value of the ids, which is used as the index; a new id needs its name at
// the same place.
constexpr std::array<std::string_view, kAllCameraShakeIds.size()> kShakeNames{
    "Bump", "Explosion", "Earthquake", "BadTrip", "HandheldCamera", "Vibration", "RoughDriving"};

}  // namespace

std::string_view ToString(CameraShakeId id) {
  // A negative id becomes a huge unsigned index, so the one bound check covers both ends.
  const auto index = static_cast<std::size_t>(id);
  return index < kShakeNames.size() ? kShakeNames[index] : std::string_view("Unknown");
}

// The match is exact and case-sensitive; any other text, "Unknown" included, gives no id.
std::optional<CameraShakeId> ParseCameraShakeId(std::string_view name) {
  for (CameraShakeId id : kAllCameraShakeIds)
    if (ToString(id) == name) return id;
  return std::nullopt;
}

std::string_view ToString(CameraShakeState state) {
  switch (state) {
    case CameraShakeState::FadingIn: return "FadingIn";
    case CameraShakeState::FadingOut: return "FadingOut";
    case CameraShakeState::Sustained: return "Sustained";
    case CameraShakeState::Inactive: return "Inactive";
  }
  return "Unknown";
}

// The table is built on the first call and shared by later ones.
const FieldTable<CameraShakeConfig>& CameraShakeConfig::Fields() {
  static const FieldTable<CameraShakeConfig> table{
      {"cameraShakeId", OtherField{"CameraShakeId"}},
      DR_FIELD(CameraShakeConfig, Magnitude),
      DR_FIELD(CameraShakeConfig, Roughness),
      DR_FIELD(CameraShakeConfig, FadeInDuration),
      DR_FIELD(CameraShakeConfig, FadeOutDuration),
      {"InfluenceOnPosition", OtherField{"Vector3"}},
      {"InfluenceOnRotation", OtherField{"Vector3"}},
  };
  return table;
}

// The pointer leads into the vector, so changing the list can invalidate it.
const CameraShakeConfig* CameraShakeConfigs::Find(CameraShakeId id) const {
  for (const CameraShakeConfig& config : cameraShakeConfigs)
    if (config.cameraShakeId == id) return &config;
  return nullptr;
}

CameraShakeConfigs CameraShakeConfigs::BuiltIn() {
  // Short and sharp for impacts, slow and long for the ambient ones; the handheld sway holds until
  // it is reset (no fade-out). Every preset fades in, if only for a frame or two: a shake without a
  // fade-in stays silent while the default fade-in is positive.
  CameraShakeConfigs configs;
  configs.cameraShakeConfigs = {
      {CameraShakeId::Bump, 2.f, 6.f, 0.05f, 0.6f, {0.12f, 0.12f, 0.05f}, {1.5f, 0.8f, 0.8f}},
      {CameraShakeId::Explosion, 4.f, 9.f, 0.03f, 1.2f, {0.25f, 0.25f, 0.1f}, {3.f, 1.5f, 1.5f}},
      {CameraShakeId::Earthquake, 0.8f, 3.f, 1.5f, 6.f, {0.3f, 0.15f, 0.3f}, {0.8f, 0.8f, 2.5f}},
      {CameraShakeId::BadTrip, 8.f, 0.2f, 4.f, 8.f, {0.f, 0.f, 0.2f}, {1.5f, 1.2f, 0.6f}},
      {CameraShakeId::HandheldCamera, 1.2f, 0.3f, 2.f, 0.f, {0.02f, 0.02f, 0.f}, {1.f, 0.6f, 0.4f}},
      {CameraShakeId::Vibration, 0.5f, 18.f, 0.3f, 1.5f, {0.02f, 0.1f, 0.02f}, {1.f, 0.2f, 2.f}},
      {CameraShakeId::RoughDriving, 1.f, 2.5f, 1.f, 1.5f, {0.05f, 0.1f, 0.f}, {1.2f, 0.6f, 0.8f}},
  };
  return configs;
}

}  // namespace game
