/*
 * Shows a projectile's hit value as a row of pooled digit meshes and takes the meshes back when
 * the projectile is done. TakeMesh hands out a waiting mesh or grows the pool through MakeMesh,
 * and LayOut arranges the taken meshes and parents them to the projectile. TakeDigitsBack reverses
 * that, using the key stored in each digit to find its pool. Pools hold references that can go
 * empty, because a mesh may be destroyed along with the projectile carrying it.
 */
#include "game/player/BulletToNumberConvertor.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/player/Projectile.h"

namespace game {

engine::Ref<BulletToNumberConvertor> BulletToNumberConvertor::s_current;

void BulletToNumberConvertor::Initialize() {
  if (GameConfigs::Instance().ProjectileDeflectAsNumberModel) {
    _createdDigitsOnConversion.clear();
    _createdDigitsOnConversion.reserve(16);
    _indexDigitMeshPool.clear();
    // Indexing creates an empty pool per key, so a key exists even when its template yields no
    // mesh.
    for (int key = 0; key < static_cast<int>(digits.size()); ++key) _indexDigitMeshPool[key];
    _indexDigitMeshPool[kPlusKey];
    for (int key = 0; key < static_cast<int>(digits.size()); ++key)
      for (int i = 0; i < kPrefilledCount; ++i) MakeMesh(key);
    for (int i = 0; i < kPrefilledCount; ++i) MakeMesh(kPlusKey);
  }
  s_current = this;
  _isInitialized = true;
}

// Makes one inactive mesh and files it as waiting. Returns null for an unknown key, an unset
// template or a failed spawn, and callers then leave that character out.
Digit* BulletToNumberConvertor::MakeMesh(int key) {
  const engine::Template<Digit>* tmpl = nullptr;
  if (key == kPlusKey) {
    tmpl = &plusSymbolTemplate;
  } else if (key >= 0 && key < static_cast<int>(digits.size())) {
    tmpl = &digits[static_cast<std::size_t>(key)];
  }
  if (!tmpl || !*tmpl) return nullptr;
  Digit* digit = engine::Spawn(*tmpl, &sceneObject());
  if (!digit) return nullptr;
  // TakeDigitsBack reads this key to choose the pool, so it must match the pool the mesh is filed
  // in.
  digit->SetDictionaryKeyIndex(key);
  digit->sceneObject().SetActive(false);
  DigitPool& pool = _indexDigitMeshPool[key];
  pool.all.push_back(digit);
  // Matching the capacity of `all` here means the growth happens while making meshes rather than
  // when they are handed back.
  pool.waiting.reserve(pool.all.capacity());
  pool.waiting.push_back(digit);
  return digit;
}

Digit* BulletToNumberConvertor::TakeMesh(int key) {
  const auto it = _indexDigitMeshPool.find(key);
  if (it == _indexDigitMeshPool.end()) return MakeMesh(key);
  // This reference stays valid while MakeMesh indexes the map, since unordered_map does not move
  // its elements on insertion.
  DigitPool& pool = it->second;
  while (!pool.waiting.empty()) {
    Digit* digit = pool.waiting.back().Get();
    pool.waiting.pop_back();
    // A mesh that went with a destroyed projectile, or one someone else switched on, is passed by.
    if (digit && !digit->sceneObject().IsBeingDestroyed() && !digit->sceneObject().ActiveSelf()) return digit;
  }
  // Every mesh of this key is out: meshes destroyed with their projectiles leave the pool, then it
  // grows by half at once, so that a busier moment costs one growth instead of a mesh a conversion.
  std::erase_if(pool.all, [](const engine::Ref<Digit>& d) { return !d || d->sceneObject().IsBeingDestroyed(); });
  // Measured after the dead entries are gone and before the new mesh is added: a pool of 20 makes
  // 1 to hand out and 10 to wait, ending at 31.
  const std::size_t extra = pool.all.size() / 2;
  Digit* taken = MakeMesh(key);
  if (!taken) return nullptr;
  // MakeMesh pushed its mesh last, so the back entry is the one being handed out; left there, it
  // could be offered again.
  pool.waiting.pop_back();  // the one just made is taken; the others made below wait
  for (std::size_t i = 0; i < extra; ++i)
    if (!MakeMesh(key)) break;
  return taken;
}

std::size_t BulletToNumberConvertor::PoolSize(int key) const {
  const auto it = _indexDigitMeshPool.find(key);
  if (it == _indexDigitMeshPool.end()) return 0;
  return static_cast<std::size_t>(std::count_if(it->second.all.begin(), it->second.all.end(),
                                                [](const engine::Ref<Digit>& d) { return static_cast<bool>(d); }));
}

bool BulletToNumberConvertor::IsShowingDigits(const Projectile& projectile) const {
  return projectile.DigitsOwner() == this;
}

void BulletToNumberConvertor::ConvertProjectileToNumber(Projectile& projectile) {
  // The mode is read on each call, so switching it off stops new conversions without another
  // Initialize.
  if (!_isInitialized || !GameConfigs::Instance().ProjectileDeflectAsNumberModel) return;
  // Negative hit values are shown as "+0".
  LayOut(projectile, std::max(0, projectile.HitValueFlooredInt()));
  projectile.SetDigitsOwner(this);
}

void BulletToNumberConvertor::LayOut(Projectile& projectile, int value) {
  Digit* plus = TakeMesh(kPlusKey);
  float width = 0.f;
  if (plus) {
    plus->sceneObject().SetActive(true);
    width = plus->Width();
  }
  int n = value;
  // Digits come out lowest first: 305 gives 5, 0, 3, and the plus is added after them. Testing for
  // the end after taking a digit lets a value of 0 still show one.
  while (true) {
    if (Digit* digit = TakeMesh(n % 10)) {
      digit->sceneObject().SetActive(true);
      width += digit->Width();
      _createdDigitsOnConversion.push_back(digit);
    }
    if (n > -10 && n < 10) break;
    n /= 10;
  }
  if (plus) _createdDigitsOnConversion.push_back(plus);

  const engine::vec3 origin = projectile.transform().Position();
  // The sum covers the meshes without their gaps. Three meshes of width 1 start at -1.5 and get
  // centres at -1, 0.1 and 1.2.
  float x = -width * 0.5f;
  // Walking backwards restores reading order, so the stored 5, 0, 3, plus is placed as plus, 3, 0,
  // 5.
  for (auto it = _createdDigitsOnConversion.rbegin(); it != _createdDigitsOnConversion.rend(); ++it) {
    Digit* mesh = *it;
    const float half = mesh->Width() * 0.5f;
    x += half;
    mesh->transform().SetPositionAndRotation(origin + engine::vec3(x, 0.f, 0.f), engine::Identity());
    mesh->transform().SetParent(&projectile.transform(), true);
    x += half + X_SPACING_BETWEEN_DIGITS;
  }
  // The list is a member reused for the next row; entries left in it would be laid out again.
  _createdDigitsOnConversion.clear();
}

void BulletToNumberConvertor::TakeDigitsBack(Projectile& projectile) {
  // While this object is being destroyed, the digits stay on the projectile instead of being moved
  // under a dying parent.
  if (sceneObject().IsBeingDestroyed()) return;
  // Collected first: taking a digit off the projectile changes the children being walked.
  _digitsOfKilled.clear();
  projectile.sceneObject().GetComponentsInChildren<Digit>(_digitsOfKilled, true);
  for (Digit* digit : _digitsOfKilled) {
    digit->transform().SetParent(&transform(), true);
    // TakeMesh passes over active meshes, so a digit must be switched off before it can be taken
    // again.
    digit->sceneObject().SetActive(false);
    digit->transform().SetLocalPosition(engine::vec3(0.f));
    if (auto it = _indexDigitMeshPool.find(digit->Index()); it != _indexDigitMeshPool.end())
      it->second.waiting.push_back(digit);
  }
  _digitsOfKilled.clear();
}

void BulletToNumberConvertor::OnDestroyed() {
  // Drops the references only; the digit objects themselves are not destroyed here.
  _indexDigitMeshPool.clear();
}

}  // namespace game
