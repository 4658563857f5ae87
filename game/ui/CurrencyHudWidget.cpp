/*
 * Keeps a shown amount and a target amount, and moves the first toward the second over time. Money
 * added with an animation is split among pooled particles, and each arrival raises the target by
 * its share; the light mode raises it directly. Retarget is the common step that sets the counting
 * speed and restarts the icon pop. Update advances particles, icon and text in that order.
 */
#include "game/ui/CurrencyHudWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

namespace {

constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

engine::vec2 IconSize(engine::ui::Image* icon) {
  engine::ui::UIRect* rect = icon ? icon->sceneObject().GetComponent<engine::ui::UIRect>() : nullptr;
  // 64 x 64 stands in when there is no icon or it has no rect.
  return rect ? rect->sizeDelta : engine::vec2(64.f);
}

}  // namespace

void CurrencyHudWidget::OnCreate() {
  if (!particleContainer.Get())
    engine::LogError("CurrencyHudWidget: no particle container is set; money is counted without flying coins");
  else
    for (int i = 0; i < groupParticleCount; ++i) CreateParticle();
  ShowAmount(_currencyAmount);
}

// Needs a particle container, which it dereferences unchecked; both callers test for one first.
CurrencyHudParticle& CurrencyHudWidget::CreateParticle() {
  engine::ui::UIRect* rect = engine::ui::CreateRect(*particleContainer.Get(), "CurrencyHudParticle");
  // Must be set before the particle is constructed, because the constructor records this size as
  // the original one.
  rect->sizeDelta = IconSize(currencyIconImage.Get()) * particleScale;
  auto* image = rect->sceneObject().AddComponent<engine::ui::Image>();
  image->raycastTarget = false;
  if (engine::ui::Image* icon = currencyIconImage.Get()) image->sprite = icon->sprite;
  auto particle = std::make_unique<CurrencyHudParticle>(*image, particleMoveAcceleration, maxParticleSpeed);
  _particleSubscriptions += particle->OnMovementFinished.Subscribe([this](int carried) { Particle_OnMovementFinished(carried); });
  // The pool holds pointers, so particles keep their address when the vector grows.
  _currencyAddAnimationParticlePool.push_back(std::move(particle));
  return *_currencyAddAnimationParticlePool.back();
}

int CurrencyHudWidget::ActiveParticleCount() const {
  return static_cast<int>(std::count_if(_currencyAddAnimationParticlePool.begin(), _currencyAddAnimationParticlePool.end(),
                                        [](const auto& p) { return p->IsActive(); }));
}

void CurrencyHudWidget::ShowAmount(float amount) {
  _currencyAmount = amount;
  // Only the text is floored: 12.9 reads as 12 while the fraction stays in _currencyAmount, so
  // slow counting still adds up.
  if (engine::ui::Text* text = currencyAmountText.Get())
    text->SetText(GenericUtilities::KiloFormatNumber(static_cast<int>(std::floor(amount))));
}

void CurrencyHudWidget::SetCurrencyAmount(float amount) {
  for (auto& particle : _currencyAddAnimationParticlePool) particle->Deactivate();
  // Setting target and shown amount to the same value also stops a count in progress, without
  // raising OnCurrencyAddAnimationFinished.
  _currencyAmountTextTarget = amount;
  ShowAmount(amount);
}

void CurrencyHudWidget::Retarget(float amount) {
  _currencyIconAnimationFactor = 1.f;
  _currencyAmountTextTarget += amount;
  // The speed covers the whole remaining gap, so each arrival restarts the duration: 50 to go in
  // 0.5 s gives 100 per second. Rounding up makes a small gain count at 1 per second or faster.
  _currencyAmountTextIncrease = std::ceil((_currencyAmountTextTarget - _currencyAmount) / textIncreaseDuration);
}

void CurrencyHudWidget::AddCurrencyLightMode(float addAmount) { Retarget(addAmount); }

void CurrencyHudWidget::AddCurrencyWithAnimation(float addAmount, const engine::vec2& popScreenPosition, float extraScale,
                                                 int exactParticleCount) {
  engine::ui::UIRect* container = particleContainer.Get();
  // With no place to fly the coins, the amount goes straight to the text target.
  if (!container) return Retarget(addAmount);
  engine::vec2 from(0.f);
  if (!container->SpaceToLocal(popScreenPosition, from)) {
    engine::LogError(engine::Str("Currency Hud Widget, ScreenPointToLocalPointInRectangle failed for position (",
                                 popScreenPosition.x, ", ", popScreenPosition.y, ")"));
    // The container's origin is also the coins' destination, so they burst out of the icon and
    // return to it.
    from = engine::vec2(0.f);
  }
  int count = exactParticleCount;
  // Zero asks for a count derived from the amount. With a maximum of 10 and a group of 20, adding
  // 5 starts 10 coins, and adding 10 or more starts 20. A maximum below 1 means the full group.
  if (count == 0) {
    if (maxParticleCurrencyAmount < 1)
      count = groupParticleCount;
    else
      count = static_cast<int>(std::ceil(std::clamp(addAmount / static_cast<float>(maxParticleCurrencyAmount), 0.f, 1.f) *
                                             static_cast<float>(groupParticleCount) -
                                         kEpsilon));
  }
  if (count <= 0) return;
  // Coins still in flight are left alone, and only the shortfall is created: 15 free coins for a
  // count of 20 add 5 to the pool.
  const int inactive = static_cast<int>(_currencyAddAnimationParticlePool.size()) - ActiveParticleCount();
  for (int i = inactive; i < count; ++i) CreateParticle();
  int started = 0;
  int previousShare = 0;
  for (auto& particle : _currencyAddAnimationParticlePool) {
    if (started >= count) break;
    if (particle->IsActive()) continue;
    // This is the running total up to this coin, and the coin carries the difference from the one
    // before. Adding 10 with 4 coins gives totals 3, 5, 8, 10 and shares 3, 2, 3, 2. The last
    // ratio is exactly 1, so nothing is lost to rounding.
    const int share = static_cast<int>(
        std::ceil(std::clamp(static_cast<float>(started + 1) / static_cast<float>(count), 0.f, 1.f) * addAmount));
    particle->SetSize(particle->OriginalImageSize() * extraScale);
    particle->Start(share - previousShare, from, engine::vec2(0.f), particleBurstStartSpeed, particleBurstBrakeLerp,
                    particleBurstDuration);
    previousShare = share;
    ++started;
  }
}

void CurrencyHudWidget::Particle_OnMovementFinished(int carried) {
  // The target grows only now, so the text does not run ahead of the coins.
  Retarget(static_cast<float>(carried));
  OnCurrencyParticleMovementFinished.Invoke();
}

void CurrencyHudWidget::Update() {
  const float dt = engine::Time::DeltaTime();
  // Arrivals may start nothing new, so a plain index walk over the pool is safe.
  for (std::size_t i = 0; i < _currencyAddAnimationParticlePool.size(); ++i) _currencyAddAnimationParticlePool[i]->Update(dt);
  // Icon and text follow the particles, so an arrival in this frame already shows in both.
  UpdateIcon(dt);
  UpdateText(dt);
}

void CurrencyHudWidget::UpdateIcon(float deltaTime) {
  engine::ui::Image* icon = currencyIconImage.Get();
  if (!icon || engine::Approximately(_currencyIconAnimationFactor, 0.f)) return;
  // The factor falls from 1 to 0: with a pop scale of 1.3 the icon is at 1.3, then 1.15 halfway.
  // At a pop speed of 10 this takes about 0.1 s.
  const float scale = 1.f + (iconPopScale - 1.f) * std::clamp(_currencyIconAnimationFactor, 0.f, 1.f);
  icon->transform().SetLocalScale(engine::vec3(scale));
  _currencyIconAnimationFactor -= iconPopSpeed * deltaTime;
  if (_currencyIconAnimationFactor < 0.f) {
    _currencyIconAnimationFactor = 0.f;
    icon->transform().SetLocalScale(engine::vec3(1.f));
  }
}

void CurrencyHudWidget::UpdateText(float deltaTime) {
  if (engine::Approximately(_currencyAmount, _currencyAmountTextTarget)) return;
  float next = _currencyAmount + _currencyAmountTextIncrease * deltaTime;
  // Clamped on the side it is moving toward, so a long frame cannot carry the text past the
  // target.
  next = _currencyAmountTextIncrease >= 0.f ? std::min(next, _currencyAmountTextTarget) : std::max(next, _currencyAmountTextTarget);
  ShowAmount(next);
  // Once the target is reached, the early return above keeps this from being raised again until
  // the target moves.
  if (engine::Approximately(_currencyAmount, _currencyAmountTextTarget)) OnCurrencyAddAnimationFinished.Invoke();
}

void CurrencyHudWidget::OnDestroyed() {
  // The particle handlers capture this widget, so they are dropped along with its own events.
  _particleSubscriptions.Clear();
  OnCurrencyParticleMovementFinished.Clear();
  OnCurrencyAddAnimationFinished.Clear();
}

}  // namespace game
