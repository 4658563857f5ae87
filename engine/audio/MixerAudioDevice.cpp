/*
 * Plays clips through SDL_mixer. Play turns the clip into a chunk in the device's format, taken
 * from a cache keyed by clip id and pitch bucket, starts it on a free channel and records a new
 * voice serial for that channel. Stop and SetVolume find the channel again through channelVoice_,
 * whose index is the mixer's channel number, so the two must stay the same size. Chunks point into
 * PCM owned by the cache, which therefore has to outlive their playback.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kInitialChannels = 16;
// Mix_OpenAudio counts this in sample frames: 1024 at 44100 Hz is about 23 ms per buffer.
constexpr int kChunkBytes = 1024;
constexpr int kDeadChunkSweep = 64;  // sweep for chunks of freed clips after this many new chunks

// Pitches that round to the same hundredth share a chunk: 1.004 and 1.0 both give 100. The clamped
// range 0.1..8 gives buckets 10..800.
int PitchBucket(float pitch) { return static_cast<int>(std::lround(pitch * 100.f)); }

extern "C" void SilentAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                                const char* /*fmt*/, ...) {}

// Without a sound card the ALSA library prints a screenful of its own errors to stderr while SDL
// probes it; SDL hands us the reason anyway, and we say it in one line. So ALSA's error printer is
// replaced by a silent one before SDL loads the library (the same library, so the same printer).
void SilenceAlsaErrors() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;  // no ALSA here: nothing to silence
  using Printer = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetPrinter = int (*)(Printer);
  if (auto set = reinterpret_cast<SetPrinter>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&SilentAlsaError);
  // The library stays loaded for the run, so the printer set here stays in force.
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::TryOpen(std::string& whyNot) {
  SilenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = Str("SDL audio did not start: ", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
    whyNot = Str("no sound device: ", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may run at another rate, format or channel count than requested, so the real values
  // are read back; Convert targets these.
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
    whyNot = Str("sound device opened but reports no format: ", Mix_GetError());
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::string description = Str("mixer on '", driver ? driver : "?", "' at ", frequency, " Hz, ", channels,
                                " channels");
  return std::unique_ptr<MixerAudioDevice>(
      new MixerAudioDevice(frequency, format, channels, std::move(description)));
}

MixerAudioDevice::MixerAudioDevice(int frequency, std::uint16_t format, int channels, std::string description)
    : frequency_(frequency), format_(format), channels_(channels), description_(std::move(description)) {
  // Sized by what the mixer says it allocated, not by what was asked for.
  channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), kNoVoice);
}

MixerAudioDevice::~MixerAudioDevice() {
  // Playback stops before any chunk is freed, and the chunks go before the PCM they point into.
  // Closing the mixer and the audio subsystem last balances the two opens in TryOpen.
  Mix_HaltChannel(-1);
  for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::Convert(const AudioClip& clip, int sourceRate, std::vector<std::uint8_t>& out) const {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), sourceRate, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    LogWarning(Str("audio: cannot convert clip '", clip.Name(), "': ", SDL_GetError()));
    return false;
  }
  const auto bytes = static_cast<int>(clip.Samples().size() * sizeof(std::int16_t));
  // SDL converts in place and may need more room than the input on the way, so the buffer is
  // len_mult times larger. It is cut to the real result afterwards: 1000 mono frames (2000 bytes)
  // become 4000 bytes for 16-bit stereo at an unchanged rate.
  out.assign(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
  std::memcpy(out.data(), clip.Samples().data(), static_cast<std::size_t>(bytes));
  if (cvt.needed) {
    cvt.buf = out.data();
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) {
      LogWarning(Str("audio: converting clip '", clip.Name(), "' failed: ", SDL_GetError()));
      return false;
    }
    out.resize(static_cast<std::size_t>(cvt.len_cvt));
  } else {
    out.resize(static_cast<std::size_t>(bytes));
  }
  return !out.empty();
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClipPtr& clip, float pitch) {
  const int bucket = PitchBucket(pitch);
  const auto key = std::make_pair(clip->Id(), bucket);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;

  CachedChunk cached;
  // A weak reference, so the cache does not keep a clip alive; its expiry is what lets
  // DropDeadChunks remove the entry.
  cached.clip = clip;
  // Pitch is made by misstating the source rate. At pitch 2 the bucket is 200 and the clip is
  // declared as 88200 Hz, so a 44100 Hz device gets half the frames: twice as fast and an octave
  // higher.
  const int sourceRate = std::max(1, static_cast<int>(std::lround(AudioClip::kSampleRate * bucket / 100.0)));
  if (!Convert(*clip, sourceRate, cached.pcm)) return nullptr;
  // The mixer keeps this pointer without copying the data. Moving the entry into the map below is
  // fine because a moved vector hands over its heap buffer, leaving the address unchanged.
  cached.chunk = Mix_QuickLoad_RAW(cached.pcm.data(), static_cast<Uint32>(cached.pcm.size()));
  if (!cached.chunk) {
    LogWarning(Str("audio: no chunk for clip '", clip->Name(), "': ", Mix_GetError()));
    return nullptr;
  }
  Mix_Chunk* chunk = cached.chunk;
  chunks_.emplace(key, std::move(cached));
  // Runs when the cache size reaches a multiple of 64. The chunk just added survives, since the
  // caller still holds its clip.
  if (chunks_.size() % kDeadChunkSweep == 0) DropDeadChunks();
  return chunk;
}

void MixerAudioDevice::DropDeadChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool inUse = false;
    // Mix_GetChunk still names the last chunk of a channel that has finished, so Mix_Playing is
    // asked as well.
    for (int ch = 0; ch < ChannelCount() && !inUse; ++ch)
      inUse = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
    if (it->second.clip.expired() && !inUse) {
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

int MixerAudioDevice::StartOnFreeChannel(Mix_Chunk* chunk, bool loop) {
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // Doubles the channels, 16 to 32 and so on up to 256, and tries once more; at the limit the
  // result stays negative and Play reports no voice.
  if (channel < 0 && ChannelCount() < kMaxChannels) {
    const int grown = Mix_AllocateChannels(std::min(kMaxChannels, ChannelCount() * 2));
    channelVoice_.resize(static_cast<std::size_t>(grown), kNoVoice);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  return channel;
}

VoiceId MixerAudioDevice::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
  if (!clip || clip->Empty()) return kNoVoice;
  Mix_Chunk* chunk = ChunkFor(clip, ClampPitch(pitch));
  if (!chunk) return kNoVoice;
  const int channel = StartOnFreeChannel(chunk, loop);
  if (channel < 0) {
    LogDebug(Str("audio: no free channel for '", clip->Name(), "' (", ChannelCount(), " in use)"));
    return kNoVoice;
  }
  // Volume belongs to the channel, which is known only once the mixer has picked it, and the
  // channel would otherwise keep its previous sound's level. A volume of 0.5 gives 64 of 128.
  Mix_Volume(channel, static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)));
  const VoiceId id = NextVoiceId();
  // Replaces the serial of a sound that ended here by itself, so the old handle no longer finds a
  // channel.
  channelVoice_[static_cast<std::size_t>(channel)] = id;
  ++plays_;
  return id;
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
  // Unused slots hold kNoVoice, so searching for it would match one of them.
  if (voice == kNoVoice) return -1;
  for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] == voice) return static_cast<int>(ch);
  return -1;
}

void MixerAudioDevice::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  // The early return matters: -1 passed to Mix_HaltChannel would stop every channel.
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = kNoVoice;
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::StopAll() {
  Mix_HaltChannel(-1);
  std::fill(channelVoice_.begin(), channelVoice_.end(), kNoVoice);
}

// Asks the mixer what is sounding, so a clip that ends by itself leaves the count without a Stop.
int MixerAudioDevice::ActiveVoices() const { return Mix_Playing(-1); }

}  // namespace engine
