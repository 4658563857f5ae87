#pragma once
// CurrencyHudWidget: the HUD's money counter that mirrors the main wallet.
//
// - SetCurrencyAmount(amount): drops any add animation in flight (its money is not counted) and
//   shows the amount at once.
// - AddCurrencyLightMode(add): the text counts up to the new target (textIncreaseDuration seconds),
//   with an icon pop.
// - AddCurrencyWithAnimation(add, screen position, extra scale, exact count): coins burst from the
//   window pixel and fly to the icon (the particle container sits over it); each arrival adds its
//   share to the text target, pops the icon and raises OnCurrencyParticleMovementFinished. The
//   shares are the steps of ceil((i + 1) / n x add), so they sum to the amount rounded up.
// The pool is filled with groupParticleCount coins at creation and only grows. OnCurrencyAddAnimation
// Finished is raised when the counting text reaches its target. Texts use KiloFormatNumber of the
// floor of the shown amount.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ui/CurrencyHudParticle.h"

namespace game {

class CurrencyHudWidget final : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> currencyIconImage;
  engine::Ref<engine::ui::Text> currencyAmountText;
  engine::Ref<engine::ui::UIRect> particleContainer;
  int groupParticleCount = 20;
  float particleScale = 0.5f;
  int maxParticleCurrencyAmount = 0;
  float particleBurstStartSpeed = 2000.f;
  float particleBurstBrakeLerp = 6.f;
  float particleBurstDuration = 0.5f;
  float particleMoveAcceleration = 25.f;
  float maxParticleSpeed = 2000.f;
  float iconPopSpeed = 10.f;
  float iconPopScale = 1.3f;
  float textIncreaseDuration = 0.5f;

  float ShownAmount() const { return _currencyAmount; }
  float TextTarget() const { return _currencyAmountTextTarget; }
  const std::vector<std::unique_ptr<CurrencyHudParticle>>& Pool() const { return _currencyAddAnimationParticlePool; }
  int ActiveParticleCount() const;

  void SetCurrencyAmount(float amount);
  void AddCurrencyLightMode(float addAmount);
  void AddCurrencyWithAnimation(float addAmount, const engine::vec2& popScreenPosition, float extraScale,
                                int exactParticleCount);

  engine::Event<> OnCurrencyParticleMovementFinished;
  engine::Event<> OnCurrencyAddAnimationFinished;

  void OnCreate() override;
  void Update() override;
  void OnDestroyed() override;

 private:
  CurrencyHudParticle& CreateParticle();
  void ShowAmount(float amount);
  void Retarget(float amount);
  void Particle_OnMovementFinished(int carried);
  void UpdateIcon(float deltaTime);
  void UpdateText(float deltaTime);

  float _currencyAmount = 0.f;
  std::vector<std::unique_ptr<CurrencyHudParticle>> _currencyAddAnimationParticlePool;
  float _currencyIconAnimationFactor = 0.f;
  float _currencyAmountTextTarget = 0.f;
  float _currencyAmountTextIncrease = 0.f;
  engine::SubscriptionBag _particleSubscriptions;
};

}  // namespace game
