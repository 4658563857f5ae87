// A remote configuration as a server (or a bad actor in between) could send it: loaded, read by every
// typed getter, and bound onto the game's tuning, upgrades and sounds as a run binds it.
#include <string>
#include <string_view>

#include "engine/remote/RemoteConfig.h"
#include "fuzz/support/FuzzInput.h"
#include "game/core/config/GameConfigs.h"
#include "game/economy/UpgradeItems.h"
#include "game/feedback/AudioConfigs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::RemoteConfig source;
  if (!source.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "remote.json")) return 0;
  // Before any getter has asked, every key of the file is still unknown: that lists them all.
  for (const std::string& key : source.UnknownKeys()) {
    (void)source.Get(key);
    (void)source.GetBool(key, false);
    (void)source.GetInt(key, 0);
    (void)source.GetLong(key, 0);
    (void)source.GetFloat(key, 0.f);
    (void)source.GetDouble(key, 0.0);
  }
  game::GameConfigs configs;
  configs.ApplyRemoteConfig(source);
  for (const auto& item : game::MakeBuiltInUpgradeItems()) item->ApplyRemoteConfig(source);
  game::AudioConfigs audio;
  audio.ApplyRemoteConfig(source);
  source.WarnUnknownKeys();
  return 0;
}
