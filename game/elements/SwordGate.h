#pragma once
// SwordGate: a gate on the road that gives the runner swords. It shows a sword level, a bar of
// progress toward the next level and a row of boxes, one per sword it gives. Deflected shots that
// hit it add their damage to the progress; a full bar raises the level by one. Its own turret shoots
// at the runner in front of it. The runner passing through consumes it.
//
// - Initialize(maxLevelIndex) once, by the manager, after it subscribed to the events: the level is
//   clamped to 1 .. maxLevelIndex + 1, the turret started, the boxes made, progress 0.
// - IncreaseProgress(amount, hitPoint): a projectile hit. One hit raises the level by one at most;
//   what is beyond the old target is carried toward the next one. Reaching the highest level fills
//   the bar, raises OnNoMoreTargetProgressLeft, rests the turret, and from then on hits do nothing.
// - TryShootMainPlayer(position): locks the turret on the player inside the gate's zone: with the
//   player flattened to the ground and taken into the gate's space (the gate faces its -z toward the
//   runner), MathGateTurretDetectNearDistance <= -z <= the thrower's Range and
//   |x| <= MathGateTurretDetectOffset / 2; unlocks it otherwise.
// - UpdateBoxesTexts(): each box shows the deflect count and the whole damage of the main gun at the
//   gate's level (asked through SwordGateGameplay).
// - Consume() -> (level, reward count): collider and labels off, effect and sound. A gate gives its
//   swords once: a second call raises nothing and answers a reward count of 0.
// - Revalidate(): places the gate on the road again.
// Targets: reaching readable level L needs entry L - 2 of SwordGateProgressPerLevel, continued past
// its end by its last step. Scene references may be missing; what is missing is skipped.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/player/seams/IProjectileHitTarget.h"
#include "game/player/seams/PlayerContactSeams.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace engine::ui {
class Canvas;
class Image;
class Text;
class UIRect;
}  // namespace engine::ui

namespace game {

class RunnerLevelObjectTransform;
class SwordGateBoxUI;
class Turret;

class SwordGate final : public engine::Component, public IProjectileHitTarget, public ISwordGateContact {
 public:
  Turret* turret = nullptr;
  engine::ParticleSystem* consumeParticle = nullptr;
  engine::ui::UIRect* swordIconsContainer = nullptr;
  engine::BoxCollider* boxCollider = nullptr;
  engine::MeshRenderer* body = nullptr;
  engine::MeshRenderer* leftStick = nullptr;
  engine::MeshRenderer* rightStick = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::Image* canvasGradientBackgroundImage = nullptr;
  engine::ui::Text* currentLevelText = nullptr;
  engine::ui::Text* nextLevelText = nullptr;
  engine::ui::Image* progressFillBar = nullptr;
  engine::Template<SwordGateBoxUI> gateBoxUITemplate;
  int readableLinearLevel = 1;
  int rewardSwordCount = 1;

  bool IsInitialized() const { return _isInitialized; }
  bool IsConsumed() const { return _isConsumed; }
  bool IsReachedMaxTargetLevel() const { return _isReachedMaxTargetLevel; }
  float Progress() const { return _progress; }
  float Target() const { return _target; }
  int MaxReadableLinearLevel() const { return _maxLevelReadableLinearLevelIndex; }
  const std::vector<SwordGateBoxUI*>& Boxes() const { return _boxes; }
  game::RunnerLevelObjectTransform* RunnerLevelObjectTransform();

  // The progress needed to reach `readableLevel`.
  static float LevelTarget(int readableLevel);

  engine::Event<SwordGate&> OnNoMoreTargetProgressLeft;
  // (gate, gate position, hit point)
  engine::Event<SwordGate&, engine::vec3, engine::vec3> OnProgressIncreased;
  std::function<engine::ui::SpriteId(int readableLevel)> OnSwordVisualIconForLevelRequested;
  engine::Event<SwordGate&> OnConsumed;

  void Initialize(int maxLevelIndex);
  void IncreaseProgress(float increaseProgressInput, const engine::vec3& hitContactPoint);
  bool IsInShootingZone(const engine::vec3& mainPlayerWorldPosition) const;
  void TryShootMainPlayer(const engine::vec3& mainPlayerWorldPosition);
  void UpdateBoxesTexts();
  std::pair<int, int> Consume();
  void Revalidate();

  ProjectileHitTargetKind HitTargetKind() const override { return ProjectileHitTargetKind::SwordGate; }
  void OnProjectileHit(const engine::vec3& projectilePosition, float damage) override;

  void OnDestroyed() override;

 private:
  void SetBoxIcons();
  void UpdateLabels();
  void ApplyColouring();

  bool _isInitialized = false;
  bool _isConsumed = false;
  game::RunnerLevelObjectTransform* _runnerLevelObjectTransform = nullptr;
  int _maxLevelReadableLinearLevelIndex = 1;
  float _target = 0.f;
  float _progress = 0.f;
  bool _isReachedMaxTargetLevel = false;
  std::vector<SwordGateBoxUI*> _boxes;
};

}  // namespace game
