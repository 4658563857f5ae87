#pragma once
// BulletToNumberConvertor: shows deflected projectiles as a row of digit meshes ("+" then the
// damage digits, left to right along world x, centred on the projectile) when the live GameConfigs'
// ProjectileDeflectAsNumberModel is on.
//
// - Initialize(): in number mode makes 20 inactive copies of every digit template and of the plus
//   template under this object; sets IsInitialized in any case. The last initialised convertor that
//   is still alive is Current(), the one throwers and deflectors hand their projectiles to.
// - ConvertProjectileToNumber(p): number mode only. Takes a free mesh per character (when every mesh
//   of that key is in use, the pool grows by half its size at once, so growing is rare; pools only
//   grow), attaches the row to the projectile and makes this convertor its digits' owner; when the
//   projectile is killed it hands its meshes back here (TakeDigitsBack), inactive, at local zero.
// - Meshes destroyed with their projectile (a level unloaded mid-flight) simply leave their pool.
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/player/Digit.h"

namespace game {

class Projectile;

class BulletToNumberConvertor final : public engine::Component {
 public:
  static constexpr float X_SPACING_BETWEEN_DIGITS = 0.1f;
  static constexpr int kPlusKey = -1;
  static constexpr int kPrefilledCount = 20;

  std::vector<engine::Template<Digit>> digits;  // index = the digit 0-9
  engine::Template<Digit> plusSymbolTemplate;

  static BulletToNumberConvertor* Current() { return s_current.Get(); }

  bool IsInitialized() const { return _isInitialized; }
  void Initialize();
  void ConvertProjectileToNumber(Projectile& projectile);

  // Meshes of one key, live ones only (tests and the benchmark look at the pools).
  std::size_t PoolSize(int key) const;
  bool IsShowingDigits(const Projectile& projectile) const;
  // Called by a killed projectile that carries this convertor's digits.
  void TakeDigitsBack(Projectile& projectile);

  void OnDestroyed() override;

 private:
  Digit* TakeMesh(int key);
  Digit* MakeMesh(int key);
  void LayOut(Projectile& projectile, int value);

  static engine::Ref<BulletToNumberConvertor> s_current;
  bool _isInitialized = false;
  std::vector<Digit*> _digitsOfKilled;  // scratch of TakeDigitsBack
  // Per key: every mesh made, and the ones waiting to be taken (made, or handed back), so taking one
  // scans nothing; `waiting` has room for the whole pool, so handing back never allocates.
  struct DigitPool {
    std::vector<engine::Ref<Digit>> all;
    std::vector<engine::Ref<Digit>> waiting;
  };
  std::unordered_map<int, DigitPool> _indexDigitMeshPool;
  std::vector<Digit*> _createdDigitsOnConversion;
};

}  // namespace game
