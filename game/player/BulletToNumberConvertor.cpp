#include "game/player/BulletToNumberConvertor.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameConfigs.h"
#include "game/player/Projectile.h"

namespace game {

engine::Ref<BulletToNumberConvertor> BulletToNumberConvertor::s_current;

void BulletToNumberConvertor::Initialize() {
  if (GameConfigs::Instance().ProjectileDeflectAsNumberModel) {
    _createdDigitsOnConversion.clear();
    _createdDigitsOnConversion.reserve(16);
    _indexDigitMeshPool.clear();
    for (int key = 0; key < static_cast<int>(digits.size()); ++key) _indexDigitMeshPool[key];
    _indexDigitMeshPool[kPlusKey];
    for (int key = 0; key < static_cast<int>(digits.size()); ++key)
      for (int i = 0; i < kPrefilledCount; ++i) MakeMesh(key);
    for (int i = 0; i < kPrefilledCount; ++i) MakeMesh(kPlusKey);
  }
  s_current = this;
  _isInitialized = true;
}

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
  digit->SetDictionaryKeyIndex(key);
  digit->sceneObject().SetActive(false);
  _indexDigitMeshPool[key].push_back(digit);
  return digit;
}

Digit* BulletToNumberConvertor::TakeMesh(int key) {
  auto it = _indexDigitMeshPool.find(key);
  if (it != _indexDigitMeshPool.end()) {
    auto& list = it->second;
    // Meshes that went with a destroyed projectile leave the list.
    std::erase_if(list, [](const engine::Ref<Digit>& d) { return !d || d->sceneObject().IsBeingDestroyed(); });
    for (const auto& ref : list)
      if (!ref->sceneObject().ActiveInHierarchy()) return ref.Get();
  }
  Digit* taken = MakeMesh(key);
  if (!taken || it == _indexDigitMeshPool.end()) return taken;
  // Every mesh of this key is out: make room for a good many more at once, so that a busier moment
  // costs one growth instead of a new mesh on every conversion.
  const std::size_t extra = it->second.size() / 2;
  for (std::size_t i = 0; i < extra; ++i)
    if (!MakeMesh(key)) break;
  return taken;
}

std::size_t BulletToNumberConvertor::PoolSize(int key) const {
  const auto it = _indexDigitMeshPool.find(key);
  if (it == _indexDigitMeshPool.end()) return 0;
  return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                [](const engine::Ref<Digit>& d) { return static_cast<bool>(d); }));
}

bool BulletToNumberConvertor::IsShowingDigits(const Projectile& projectile) const {
  return projectile.DigitsOwner() == this;
}

void BulletToNumberConvertor::ConvertProjectileToNumber(Projectile& projectile) {
  if (!_isInitialized || !GameConfigs::Instance().ProjectileDeflectAsNumberModel) return;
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
  float x = -width * 0.5f;
  for (auto it = _createdDigitsOnConversion.rbegin(); it != _createdDigitsOnConversion.rend(); ++it) {
    Digit* mesh = *it;
    const float half = mesh->Width() * 0.5f;
    x += half;
    mesh->transform().SetPositionAndRotation(origin + engine::vec3(x, 0.f, 0.f), engine::Identity());
    mesh->transform().SetParent(&projectile.transform(), true);
    x += half + X_SPACING_BETWEEN_DIGITS;
  }
  _createdDigitsOnConversion.clear();
}

void BulletToNumberConvertor::TakeDigitsBack(Projectile& projectile) {
  if (sceneObject().IsBeingDestroyed()) return;
  // Collected first: taking a digit off the projectile changes the children being walked.
  _digitsOfKilled.clear();
  projectile.sceneObject().GetComponentsInChildren<Digit>(_digitsOfKilled, true);
  for (Digit* digit : _digitsOfKilled) {
    digit->transform().SetParent(&transform(), true);
    digit->sceneObject().SetActive(false);
    digit->transform().SetLocalPosition(engine::vec3(0.f));
  }
  _digitsOfKilled.clear();
}

void BulletToNumberConvertor::OnDestroyed() {
  _indexDigitMeshPool.clear();
}

}  // namespace game
