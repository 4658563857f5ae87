/*
 * Keeps the swords in one list and derives each sword's place from its distance to the active
 * index. Drawing the next sword therefore moves the index and leaves the list order alone. Adding,
 * drawing and the frame update first drop destroyed swords, because the code after that uses the
 * entries without checking them. Positions are handed to the swords as targets, recomputed each
 * frame as the player and the hold point move.
 */
#include "game/elements/swords/SwordManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/player/guns/GunDataVisual.h"

namespace game {

namespace {
const engine::vec3 kWorldRight(1.f, 0.f, 0.f);
const engine::vec3 kWorldBack(0.f, 0.f, -1.f);
const engine::vec3 kWorldUp(0.f, 1.f, 0.f);
}  // namespace

engine::quat SwordManager::INACTIVE_LOCAL_ROT() {
  static const engine::quat rotation =
      engine::AngleAxis(30.f, engine::vec3(1.f, 0.f, 0.f)) * engine::AngleAxis(87.5f, engine::vec3(0.f, 0.f, 1.f));
  return rotation;
}

GunDataVisual* SwordManager::ActiveSword() const {
  // The index is -1 until a first sword is drawn and can also lie past the end of the list, so
  // callers have to expect null.
  if (_activeSwordIndex < 0 || _activeSwordIndex >= MAX_SWORD_COUNT || _swordsList.empty()) return nullptr;
  if (_activeSwordIndex >= static_cast<int>(_swordsList.size())) return nullptr;
  return At(_activeSwordIndex);
}

void SwordManager::Initialize() {
  _swordsList.reserve(MAX_SWORD_COUNT + 1);
  _activeSwordIndex = -1;
  _isInitialized = true;
}

void SwordManager::LevelPrepared() {
  _activeSwordIndex = -1;
  for (auto it = _swordsList.rbegin(); it != _swordsList.rend(); ++it)
    if (GunDataVisual* sword = it->Get()) scene().Destroy(&sword->sceneObject());
  _swordsList.clear();
}

void SwordManager::SetPlayerReferenceParams(engine::Transform& playerTransform, engine::Transform& holdPoint) {
  // The scene object is what is kept, and its transform is looked up at each use, so a destroyed
  // player reads as null and not as a dangling pointer.
  _playerTransform = &playerTransform.sceneObject();
  _playerSwordHoldReferencePoint = &holdPoint.sceneObject();
}

engine::Transform* SwordManager::PlayerTransform() const {
  engine::SceneObject* o = _playerTransform.Get();
  return o ? &o->transform() : nullptr;
}

engine::Transform* SwordManager::HoldPoint() const {
  engine::SceneObject* o = _playerSwordHoldReferencePoint.Get();
  return o ? &o->transform() : nullptr;
}

GunDataVisual* SwordManager::CreateSwordLook(const GunData& gunData, const engine::vec3& position) {
  GunDataVisual* sword = engine::Spawn(gunData.gunDataVisualTemplate, &sceneObject());
  if (!sword) return nullptr;
  sword->transform().SetPosition(position);
  sword->transform().SetLocalRotation(INACTIVE_LOCAL_ROT());
  sword->Initialize(gunData.levelIndex, gunData.deflectCount);
  sword->PlayRevealScaleTweener(inactiveSwordLocalScale);
  return sword;
}

bool SwordManager::TryAdd(const GunData& gunData) {
  DropDestroyedSwords();
  const int count = static_cast<int>(_swordsList.size());
  if (count < MAX_SWORD_COUNT) {
    // The sword is not in the list yet, so the current size serves as its index; the refresh at
    // the end sets the target for the grown list.
    GunDataVisual* sword = CreateSwordLook(gunData, TargetPositionOf(count));
    if (!sword) return false;
    _swordsList.push_back(sword);
  } else {
    int replaceIndex = -1;
    // Starting from the new level with a strict comparison means equal levels are never replaced.
    // Scanning from the back, a new level 3 against levels 2, 1, 4, 1, 3 picks index 3: the later
    // of the two 1s is met first and the earlier one is not lower.
    int lowestLevel = gunData.levelIndex;
    for (int i = count - 1; i >= 0; --i) {
      const int level = At(i)->Level();
      if (level < lowestLevel) {
        lowestLevel = level;
        replaceIndex = i;
      }
    }
    if (replaceIndex < 0) return false;
    GunDataVisual* old = At(replaceIndex);
    // The old sword is still alive here and is destroyed right after, so handlers must not keep
    // the reference.
    OnGunDataVisualReplaced.Invoke(*old);
    // Read after the handlers: a replaced sword in the hand has been put away behind the queue by
    // then, and the new one is born there, not in the hand.
    const engine::vec3 oldPosition = old->transform().Position();
    scene().Destroy(&old->sceneObject());
    GunDataVisual* sword = CreateSwordLook(gunData, oldPosition);
    if (!sword) {
      _swordsList.erase(_swordsList.begin() + replaceIndex);
      return false;
    }
    // Using the same index preserves the queue order and keeps the active index valid.
    _swordsList[static_cast<std::size_t>(replaceIndex)] = sword;
  }
  RefreshTargetPositions();
  return true;
}

GunDataVisual* SwordManager::TryGetNextSwordOnQueue() {
  DropDestroyedSwords();
  const int count = static_cast<int>(_swordsList.size());
  if (GunDataVisual* held = ActiveSword()) {
    held->transform().SetParent(&transform(), true);
    held->transform().SetLocalRotation(INACTIVE_LOCAL_ROT());
    held->transform().SetLocalScale(engine::vec3(inactiveSwordLocalScale));
    // This is one step beyond the last slot. With three swords and the default distances, slot 2
    // lies 2.2 behind the player, so the sword is sent to 2.8; the refresh below then aims it at
    // slot 1, 1.6 behind.
    held->SetTargetWorldPosition(QueueSlotPosition(count - 1) + kWorldBack * distanceBetweensSwords, true);
    held->SetActiveState(false);
  }
  // From -1 the first call selects index 0; with three swords, index 2 wraps to 0.
  _activeSwordIndex = count > 0 ? (_activeSwordIndex + 1) % count : _activeSwordIndex + 1;
  GunDataVisual* next = ActiveSword();
  // Switching on comes after switching off, because a lone sword is both the held and the next one
  // and has to end up active.
  if (next) next->SetActiveState(true);
  RefreshTargetPositions();
  return next;
}

engine::vec3 SwordManager::QueueSlotPosition(int slot) const {
  const engine::Transform* playerTransform = PlayerTransform();
  // Without a player the queue is laid out from the manager's own position. The offsets follow
  // world axes, so the player's facing does not swing the queue round.
  const engine::vec3 player = playerTransform ? playerTransform->Position() : transform().Position();
  return player + kWorldRight * startXOffset + kWorldBack * (startZOffset + distanceBetweensSwords * static_cast<float>(slot)) +
         kWorldUp * heightOffset;
}

engine::vec3 SwordManager::TargetPositionOf(int index) const {
  // If the hold point is gone, the active sword falls through to the last queue slot.
  if (index == _activeSwordIndex)
    if (const engine::Transform* hold = HoldPoint()) return hold->Position();
  const int count = static_cast<int>(_swordsList.size());
  // With five swords and index 3 active, index 4 gets slot 0, index 0 gets slot 1 and index 2 gets
  // slot 3. Adding the count keeps the remainder from going negative. With no active sword (-1),
  // the slot equals the index.
  const int slot = count > 0 ? ((index - _activeSwordIndex - 1 + count) % count + count) % count : 0;
  return QueueSlotPosition(slot);
}

void SwordManager::RefreshTargetPositions() {
  for (int i = 0; i < static_cast<int>(_swordsList.size()); ++i)
    At(i)->SetTargetWorldPosition(TargetPositionOf(i), false);
}

// A sword can go with the object it was parented to (the player's hand at a level unload). The
// active index keeps pointing at the sword it pointed at, or just before the place of a lost one.
void SwordManager::DropDestroyedSwords() {
  // Going backwards, an erase shifts only entries already visited.
  for (int i = static_cast<int>(_swordsList.size()) - 1; i >= 0; --i) {
    GunDataVisual* sword = At(i);
    if (sword && !sword->sceneObject().IsBeingDestroyed()) continue;
    _swordsList.erase(_swordsList.begin() + i);
    // With index 2 active, losing sword 0 moves the index to 1, still the same sword. Losing sword
    // 2 itself also gives 1, so the next draw takes the sword that moved into place 2.
    if (i <= _activeSwordIndex) --_activeSwordIndex;
  }
  if (_swordsList.empty() && _activeSwordIndex < -1) _activeSwordIndex = -1;
}

void SwordManager::Update() {
  // Without a player the swords keep their last targets.
  if (!_isInitialized || !PlayerTransform()) return;
  DropDestroyedSwords();
  RefreshTargetPositions();
}

void SwordManager::OnDestroyed() { OnGunDataVisualReplaced.Clear(); }

}  // namespace game
