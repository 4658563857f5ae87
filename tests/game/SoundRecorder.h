#pragma once
// SoundRecorder: the game's AudioManager on the silent device, with a one-second clip for every
// SoundID, for tests that check which sounds a call played. Build it inside a game fixture's scene.
//
// - Playing(id): the pooled sources playing that sound now.
// - LayeredGateBreak sounds only when a layer falls, while its haptic runs on every hit, so its entry
//   runs kLayeredGateBreakHaptic: look for that in the fixture's haptics record.
#include <memory>
#include <string>

#include "content/scene/CoreObjects.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/AudioSourceManager.h"
#include "game/feedback/HapticManager.h"

namespace game_testing {

class SoundRecorder {
 public:
  static constexpr engine::HapticPreset kLayeredGateBreakHaptic = engine::HapticPreset::RigidImpact;

  explicit SoundRecorder(engine::Scene& scene) {
    engine::AudioDevice::Open(engine::AudioMode::Silent);
    auto configs = std::make_shared<game::AudioConfigs>();
    configs->MinSoundInterval = 0.f;
    for (game::SoundID id : game::kAllSoundIDs) {
      game::AudioClipData data;
      data.SoundID = id;
      if (id == game::SoundID::LayeredGateBreak) data.hapticPreset = kLayeredGateBreakHaptic;
      engine::audio::Tone tone;
      tone.duration = 1.f;
      data.Clip = engine::audio::Synth::Make(std::string(game::ToString(id)), tone);
      configs->AudioClipDatas.push_back(data);
    }
    engine::Scene::BuildScope scope(scene);
    _audio = scene.CreateObject("AudioManager")->AddComponent<game::AudioManager>();
    _audio->audioConfigs = configs;
    _audio->audioSourceManagerTemplate = content::AudioSourceManagerTemplate();
    _audio->Initialize();
    scene.CreateObject("HapticManager")->AddComponent<game::HapticManager>()->minHapticInterval = 0.f;
  }
  ~SoundRecorder() { engine::AudioDevice::Close(); }
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  int Playing(game::SoundID id) const {
    int n = 0;
    for (auto* source : _audio->sceneObject().GetComponentsInChildren<game::AudioSourceManager>())
      n += !source->IsWaitingInPool() && source->currentSoundID == id;
    return n;
  }

 private:
  game::AudioManager* _audio = nullptr;
};

}  // namespace game_testing
