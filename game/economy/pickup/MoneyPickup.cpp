/*
 * Turns one picked-up money object into income and feedback. The wallet lookup comes first because
 * it is the only step that can refuse: past it the payment, the note and the sound follow, and a
 * blast that is missing or fails to spawn does not hold them back.
 */
#include "game/economy/pickup/MoneyPickup.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/economy/PlayerWallet.h"
#include "game/economy/pickup/WorldNotice.h"
#include "game/feedback/AudioManager.h"

namespace game {

bool PayMoneyPickup(const MoneyPickup& pickup) {
  GameManager* game = GameManager::ExistingInstance();
  PlayerWallet* wallet = game ? game->MainWallet() : nullptr;
  if (!wallet) {
    engine::LogError(engine::Str(pickup.what, " picked up with no main wallet; it stays on the road"));
    return false;
  }
  if (pickup.blastTemplate && *pickup.blastTemplate) {
    if (engine::ParticleSystem* blast = engine::Spawn(*pickup.blastTemplate, nullptr,
                                                      pickup.position + engine::vec3(0.f, 1.f, 0.f), engine::Identity())) {
      // Nothing here keeps the blast, so its stop action has to remove its object.
      blast->stopAction = engine::StopAction::Destroy;
      blast->Play();
    }
  }
  // `sourceID` is only a view of the caller's text, so the income gets a string of its own.
  const PlayerWallet::IncomeData income(std::string(pickup.sourceID), pickup.reward, true);
  const std::string note = wallet->CreateTextWithIcon(pickup.reward, true, PlayerWallet::IconPlacement::After);
  wallet->AddCurrencyWithSimpleAnim(income, pickup.position);
  ShowWorldNotice({note, pickup.notePosition, engine::vec3(0.f, 1.f, 0.f), true});
  AudioManager::PlaySound(SoundID::HitMoneyStack, true, 1.f, false);
  return true;
}

}  // namespace game
