// The save opened on a damaged file (a torn write, a bad disk, a file someone edited): the store
// must open it or move it aside, then read and write as the game does, and never crash.
#include "engine/prefs/Prefs.h"
#include "fuzz/support/FuzzInput.h"
#include "game/core/config/PlayerPrefKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ClearScratch();
  {
    engine::Prefs prefs;
    prefs.Open(fuzz::WriteInput(data, size, "prefs.sqlite3"));
    using Keys = game::PlayerPrefKeys;
    const int level = prefs.GetInt(Keys::LinearLevelIndex);
    const float money = prefs.GetFloat(Keys::MainWallet, 100.f);
    (void)prefs.GetString(Keys::MainWallet);
    (void)prefs.HasKey(Keys::IsSoundEnabled);
    prefs.SetInt(Keys::LinearLevelIndex, level + 1);
    prefs.SetFloat(Keys::MainWallet, money + 10.f);
    prefs.SetString("PowerUpgradeItem", "x");
    prefs.DeleteKey(Keys::MathGateLimitIndex);
    prefs.Checkpoint();
    (void)prefs.GetInt(Keys::LinearLevelIndex);
    prefs.Close();
  }
  fuzz::ClearScratch();
  return 0;
}
