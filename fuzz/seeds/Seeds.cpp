// fuzz_seeds DIR: plays one level with the bot headless, as the game does, and writes what that run
// leaves behind as seeds: DIR/prefs_store/prefs.sqlite3 (its save, checkpointed into one file) and
// DIR/replay_file/bot.replay (its recording). The shipped data gives every other target its seeds.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/bot/BotRun.h"
#include "content/replay/ReplayFile.h"
#include "content/replay/ReplaySession.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir / "prefs_store");
  std::filesystem::create_directories(dir / "replay_file");
  engine::SetLogLevel(engine::LogLevel::Error);

  engine::Prefs& prefs = engine::Prefs::Main();
  const std::filesystem::path save = dir / "prefs_store" / "prefs.sqlite3";
  std::filesystem::remove(save);
  if (!prefs.Open(save)) {
    std::fprintf(stderr, "fuzz_seeds: %s: %s\n", save.c_str(), prefs.LastError().c_str());
    return 1;
  }
  engine::AudioDevice::Open(engine::AudioMode::Silent);

  constexpr std::uint64_t kSeed = 1;
  content::replay::Replay recording;
  content::replay::ReplayRecorder* recorder = nullptr;
  content::bot::BotRunOptions run;
  run.seed = kSeed;
  run.levels = 1;
  run.prepare = [&](engine::Scene& scene, engine::App&) {
    content::replay::Replay header;
    header.version = DR_VERSION;
    header.seed = kSeed;
    recorder = engine::InputSystem::Install(scene)->AddSource(
        std::make_unique<content::replay::ReplayRecorder>(scene, header));
  };
  run.finished = [&](engine::Scene&) { recording = recorder->Recording(); };
  if (!content::bot::PlayHeadless(run).built) {
    std::fprintf(stderr, "fuzz_seeds: the main scene could not be built\n");
    return 1;
  }
  prefs.Checkpoint();
  prefs.Close();
  const std::filesystem::path replay = dir / "replay_file" / "bot.replay";
  if (const std::string error = content::replay::WriteReplay(replay, recording); !error.empty()) {
    std::fprintf(stderr, "fuzz_seeds: %s: %s\n", replay.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
