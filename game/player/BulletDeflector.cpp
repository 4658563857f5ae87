/*
 * Sends caught projectiles off in a new, slightly random direction and marks each hit with a
 * spark. Deflect handles them one by one: new direction, new height, conversion to digits, then
 * the spark. Initialize supplies the character height and catch radius that the height and spark
 * placement use. Sparks are a fixed set, reused through the active state of their objects.
 */
#include "game/player/BulletDeflector.h"

#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/player/BulletToNumberConvertor.h"

namespace game {

namespace {
constexpr float kZeroLength = 0.00001f;
const engine::vec3 kWorldUp(0.f, 1.f, 0.f);
const engine::vec3 kWorldRight(1.f, 0.f, 0.f);
const engine::vec3 kWorldForward(0.f, 0.f, 1.f);

// Guards the division: a vector of length 0.00001 or less comes back as zero instead of producing
// NaN or huge components.
engine::vec3 NormalizedOrZero(const engine::vec3& v) {
  const float length = glm::length(v);
  return length <= kZeroLength ? engine::vec3(0.f) : v / length;
}
}  // namespace

void BulletDeflector::OnCreate() {
  for (engine::ParticleSystem* spark : deflectSparkParticles)
    if (spark) spark->stopAction = engine::StopAction::Disable;
}

void BulletDeflector::Initialize(const engine::CharacterController& characterController, float detectRadius) {
  _characterHeight = characterController.height;
  _detectRadius = detectRadius;
  _isInitialized = true;
}

engine::vec3 BulletDeflector::DeflectDirection(const engine::vec3& currentDirection, Projectile::DeflectMode mode) const {
  // Mirror and None drop the vertical part: travel (0.6, -0.2, -0.8) starts from (-0.6, 0, 0.8).
  // Purely vertical travel leaves a zero start, and the result is then zero too.
  const engine::vec3 start = mode == Projectile::DeflectMode::Direct
                                 ? kWorldForward
                                 : engine::vec3(-currentDirection.x, 0.f, -currentDirection.z);
  engine::Random& random = engine::Random::Global();
  // Separate statements fix the order of the four draws, which a single expression would not;
  // reordering them changes the result for a given random sequence. A sign of -1 and a value of
  // 0.5 with randomizedAngle 10 turn by -5 degrees.
  const float s1 = static_cast<float>(random.Sign());
  const float r1 = random.Value();
  const float s2 = static_cast<float>(random.Sign());
  const float r2 = random.Value();
  // The right-hand rotation acts first, so the tilt about world right is applied before the turn
  // about world up.
  const engine::quat spread = engine::AngleAxis(s1 * r1 * randomizedAngle, kWorldUp) *
                              engine::AngleAxis(s2 * r2 * randomizedAngle, kWorldRight);
  return NormalizedOrZero(spread * start);
}

void BulletDeflector::Deflect(std::span<Projectile* const> projectiles, int arrayLength) {
  const bool asNumber = GameConfigs::Instance().ProjectileDeflectAsNumberModel;
  // Keeps the loop inside the span even when the caller's length is larger.
  const int count = std::min(arrayLength, static_cast<int>(projectiles.size()));
  for (int i = 0; i < count; ++i) {
    Projectile* projectile = projectiles[static_cast<std::size_t>(i)];
    if (!projectile) continue;
    projectile->SetDeflected(DeflectDirection(projectile->TravelDirection(), projectile->GetDeflectMode()), asNumber);
    engine::vec3 position = projectile->transform().Position();
    // Height is replaced, not added to: a deflector at y 0 with a character 2 high and ratio 0.65
    // puts the projectile at 1.3.
    position.y = transform().Position().y + _characterHeight * heightReflectRatio;
    projectile->transform().SetPosition(position);
    // Runs after the move because the digit row is laid out around the projectile's current
    // position. Without a live convertor the projectile simply stays as it is.
    if (BulletToNumberConvertor* convertor = BulletToNumberConvertor::Current())
      convertor->ConvertProjectileToNumber(*projectile);
    PlaySpark(position);
  }
}

void BulletDeflector::PlaySpark(const engine::vec3& projectilePosition) {
  engine::ParticleSystem* spark = nullptr;
  for (engine::ParticleSystem* candidate : deflectSparkParticles)
    if (candidate && !candidate->sceneObject().ActiveSelf()) {
      // Switching the chosen spark on below also reserves it, so the next projectile in the same
      // Deflect call picks another.
      spark = candidate;
      break;
    }
  if (!spark) return;
  const engine::vec3 from = transform().Position();
  const engine::vec3 toward = projectilePosition - from;
  // A projectile right on the deflector has no direction; the spark then plays at the deflector
  // itself.
  const engine::vec3 direction = glm::length(toward) <= kZeroLength ? engine::vec3(0.f) : glm::normalize(toward);
  // With a catch radius of 1 the spark lands 1.25 to 2 units out, beyond the catch sphere.
  const float distance = _detectRadius * engine::Random::Global().Range(1.25f, 2.f);
  spark->transform().SetPosition(from + direction * distance);
  spark->sceneObject().SetActive(true);
  spark->Play();
}

}  // namespace game
