#pragma once
// MixerAudioDevice: the SDL2_mixer backend.
//
// TryOpen opens SDL audio and the mixer at 44.1 kHz stereo and returns null (with the reason) when
// either fails, having undone what it did, so no mixer call follows a failed open. The sound
// library's own error printing is silenced first: the reason comes back in `whyNot`, for one line.
// Each clip is converted once per pitch bucket (1 % steps) to the device format by resampling it
// from 44.1 kHz * pitch to the device rate; chunks of clips that no longer exist are dropped once
// no channel plays them. Channels grow on demand (16 at first, up to kMaxChannels).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioDevice final : public AudioDevice {
 public:
  static constexpr int kMaxChannels = 256;

  static std::unique_ptr<MixerAudioDevice> TryOpen(std::string& whyNot);
  ~MixerAudioDevice() override;

  bool IsSilent() const override { return false; }
  const std::string& Description() const override { return description_; }
  VoiceId Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void StopAll() override;
  int ActiveVoices() const override;
  std::uint64_t PlayCount() const override { return plays_; }

  int ChannelCount() const { return static_cast<int>(channelVoice_.size()); }
  std::size_t CachedChunks() const { return chunks_.size(); }

 private:
  MixerAudioDevice(int frequency, std::uint16_t format, int channels, std::string description);
  struct CachedChunk {
    std::weak_ptr<const AudioClip> clip;
    std::vector<std::uint8_t> pcm;  // owned here; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
  bool Convert(const AudioClip& clip, int sourceRate, std::vector<std::uint8_t>& out) const;
  void DropDeadChunks();
  int ChannelOf(VoiceId voice) const;
  int StartOnFreeChannel(Mix_Chunk* chunk, bool loop);

  int frequency_;
  std::uint16_t format_;
  int channels_;
  std::string description_;
  std::map<std::pair<std::uint64_t, int>, CachedChunk> chunks_;
  std::vector<VoiceId> channelVoice_;
  std::uint64_t plays_ = 0;
};

}  // namespace engine
