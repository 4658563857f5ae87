#pragma once
// SwordManager: the main player's swords, the one in the hand and up to four queued behind it.
//
// - Initialize() once; LevelPrepared() before each level's player is made (every sword destroyed,
//   last first); SetPlayerReferenceParams(player, holdPoint) once the player exists.
// - TryAdd(gunData): appends a new sword while fewer than MAX_SWORD_COUNT are held; on a full list it
//   replaces the lowest-level sword strictly below the new level (the later one of equal levels),
//   raising OnGunDataVisualReplaced(old) first; the new sword is born where the old one is after
//   the handlers ran. False, with nothing changed, when none is lower.
// - TryGetNextSwordOnQueue(): puts the held sword at the back of the queue and takes the next one
//   (the list order wraps around); returns it, or null with no swords.
// - Every frame (initialised, player set) each sword's target is refreshed: the hand's hold point for
//   the active one, queue slot k behind the player for the others, k counting from the sword after
//   the active one.
// Swords and the player are held by Ref: a sword that went with the player's hand (a level unloaded
// before LevelPrepared) leaves the list, and a destroyed player stops the refresh.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "game/player/guns/GunData.h"

namespace game {

class GunDataVisual;

class SwordManager final : public engine::Component {
 public:
  static constexpr int MAX_SWORD_COUNT = 5;
  // A queued sword's local rotation: 30 degrees about right, then 87.5 degrees about forward.
  static engine::quat INACTIVE_LOCAL_ROT();

  float distanceBetweensSwords = 0.6f;
  float startZOffset = 1.f;
  float startXOffset = 0.f;
  float heightOffset = 1.f;
  float inactiveSwordLocalScale = 1.f;

  bool IsInitialized() const { return _isInitialized; }
  // Live swords, hand and queue, in list order.
  const std::vector<engine::Ref<GunDataVisual>>& SwordsList() { DropDestroyedSwords(); return _swordsList; }
  int SwordCount() { return static_cast<int>(SwordsList().size()); }
  int ActiveSwordIndex() const { return _activeSwordIndex; }
  GunDataVisual* ActiveSword() const;

  void Initialize();
  void LevelPrepared();
  void SetPlayerReferenceParams(engine::Transform& playerTransform, engine::Transform& holdPoint);
  bool TryAdd(const GunData& gunData);
  GunDataVisual* TryGetNextSwordOnQueue();

  // Where the sword at `index` should be now.
  engine::vec3 TargetPositionOf(int index) const;

  engine::Event<GunDataVisual&> OnGunDataVisualReplaced;

  void Update() override;
  void OnDestroyed() override;

 private:
  GunDataVisual* CreateSwordLook(const GunData& gunData, const engine::vec3& position);
  void RefreshTargetPositions();
  engine::vec3 QueueSlotPosition(int slot) const;
  void DropDestroyedSwords();

  bool _isInitialized = false;
  engine::Transform* PlayerTransform() const;
  engine::Transform* HoldPoint() const;
  GunDataVisual* At(int index) const { return _swordsList[static_cast<std::size_t>(index)].Get(); }

  std::vector<engine::Ref<GunDataVisual>> _swordsList;
  int _activeSwordIndex = -1;
  engine::Ref<engine::SceneObject> _playerTransform;
  engine::Ref<engine::SceneObject> _playerSwordHoldReferencePoint;
};

}  // namespace game
