/*
 * Plays clips through SDL2_mixer, which is loaded at run time and reached only through a table of
 * function pointers. TryOpen must succeed first: it fills that table, starts SDL audio and builds
 * the device with the format the mixer reports. Play then fetches a chunk converted to that format
 * and pitch, or makes and caches it, starts it on a free channel and records a new voice id in
 * that channel's slot. Stop and SetVolume search those slots, so an id whose slot was reused finds
 * nothing. Cached chunks whose clip is gone are swept as the cache grows.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kInitialChannels = 16;
constexpr int kChunkBytes = 1024;
constexpr int kDeadChunkSweep = 64;  // sweep for chunks of freed clips after this many new chunks

// Steps of one hundredth: 1.004 gives 100 and 1.006 gives 101, so nearly equal pitches share one
// converted copy. After ClampPitch the result lies between 10 and 800.
int PitchBucket(float pitch) { return static_cast<int>(std::lround(pitch * 100.f)); }

// The sound library is loaded when a device is first asked for, not linked: it and the eighteen
// libraries it brings cost every start of the game about 5 ms, and a headless run never plays a sound.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
// decltype takes only the types from the mixer header, so nothing here makes the linker need the
// library.
struct MixerCalls {
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_GetChunk) GetChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
};
// Every pointer stays null until LoadMixer succeeds, so no call may go through this before then.
MixerCalls mix;

// Loads the library and its calls once; false, with the reason, when it or one of them is missing.
bool LoadMixer(std::string& whyNot) {
  // An empty text after the first attempt means success. Later calls repeat that first answer and
  // never retry.
  static std::string failure;
  static bool tried = false;
  if (tried) {
    whyNot = failure;
    return failure.empty();
  }
  tried = true;
  void* library = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* error = dlerror();
    failure = Str("sound library not loaded: ", error ? error : kMixerLibrary);
    whyNot = failure;
    return false;
  }
  MixerCalls calls;
  // Casts each symbol to the type of the member it fills. Only the first missing name is kept as
  // the reason.
  const auto bind = [&](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
    if (!call && failure.empty()) failure = Str("sound library ", kMixerLibrary, " has no ", name);
  };
  bind(calls.OpenAudio, "Mix_OpenAudio");
  bind(calls.QuerySpec, "Mix_QuerySpec");
  bind(calls.CloseAudio, "Mix_CloseAudio");
  bind(calls.AllocateChannels, "Mix_AllocateChannels");
  bind(calls.HaltChannel, "Mix_HaltChannel");
  bind(calls.FreeChunk, "Mix_FreeChunk");
  bind(calls.QuickLoad_RAW, "Mix_QuickLoad_RAW");
  bind(calls.Playing, "Mix_Playing");
  bind(calls.GetChunk, "Mix_GetChunk");
  bind(calls.PlayChannelTimed, "Mix_PlayChannelTimed");
  bind(calls.Volume, "Mix_Volume");
  whyNot = failure;
  if (!failure.empty()) return false;  // the library stays loaded: unloading it buys nothing
  // Copied only once every call is found, so the shared table is never half filled.
  mix = calls;
  return true;
}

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

// Each failure undoes the steps before it, so a null result leaves no audio subsystem started here
// and no mixer open. The ALSA printer has to be replaced before SDL_InitSubSystem, which is where
// the probing starts.
std::unique_ptr<MixerAudioDevice> MixerAudioDevice::TryOpen(std::string& whyNot) {
  if (!LoadMixer(whyNot)) return nullptr;
  SilenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = Str("SDL audio did not start: ", SDL_GetError());
    return nullptr;
  }
  if (mix.OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
    whyNot = Str("no sound device: ", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may settle on another rate or channel count than the one requested, and clips must
  // be converted to what it really uses.
  if (mix.QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
    whyNot = Str("sound device opened but reports no format: ", SDL_GetError());
    mix.CloseAudio();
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
  // The index in this table is the mixer's channel number, so it must always be as long as the
  // mixer's channel list.
  channelVoice_.assign(static_cast<std::size_t>(mix.AllocateChannels(kInitialChannels)), kNoVoice);
}

// Playback halts before the chunks go, because the mixer reads straight from their sample buffers.
// Chunks are freed while the mixer is still open, and the last call balances the SDL_InitSubSystem
// in TryOpen.
MixerAudioDevice::~MixerAudioDevice() {
  mix.HaltChannel(-1);
  for (auto& [key, cached] : chunks_) mix.FreeChunk(cached.chunk);
  chunks_.clear();
  mix.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Pitch comes from claiming a false source rate: at pitch 2 the clip is declared as 88200 Hz, so a
// 44100 Hz device gets half as many frames and plays them in half the time. Asking for the samples
// makes a lazy clip render them.
bool MixerAudioDevice::Convert(const AudioClip& clip, int sourceRate, std::vector<std::uint8_t>& out) const {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), sourceRate, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    LogWarning(Str("audio: cannot convert clip '", clip.Name(), "': ", SDL_GetError()));
    return false;
  }
  const auto bytes = static_cast<int>(clip.Samples().size() * sizeof(std::int16_t));
  // SDL converts in place and may need len_mult times the input size while working; the buffer is
  // cut to the real length afterwards.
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
  cached.clip = clip;
  // Computed from the bucket, not the exact pitch, so the copy fits its key: bucket 150 gives
  // 66150 Hz.
  const int sourceRate = std::max(1, static_cast<int>(std::lround(AudioClip::kSampleRate * bucket / 100.0)));
  if (!Convert(*clip, sourceRate, cached.pcm)) return nullptr;
  // The chunk points into pcm without copying it, so that buffer must live, unmoved, as long as
  // the chunk.
  cached.chunk = mix.QuickLoad_RAW(cached.pcm.data(), static_cast<Uint32>(cached.pcm.size()));
  if (!cached.chunk) {
    LogWarning(Str("audio: no chunk for clip '", clip->Name(), "': ", SDL_GetError()));
    return nullptr;
  }
  Mix_Chunk* chunk = cached.chunk;
  // Moving the entry hands over the vector's heap buffer, which keeps the chunk's pointer valid; a
  // copy would not.
  chunks_.emplace(key, std::move(cached));
  // The new chunk survives this sweep, since the caller still holds its clip.
  if (chunks_.size() % kDeadChunkSweep == 0) DropDeadChunks();
  return chunk;
}

// A chunk goes only when its clip has expired and no channel is playing it; one still sounding
// waits for a later sweep. Playing is checked too because GetChunk can still return a finished
// channel's last chunk.
void MixerAudioDevice::DropDeadChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool inUse = false;
    for (int ch = 0; ch < ChannelCount() && !inUse; ++ch)
      inUse = mix.Playing(ch) && mix.GetChunk(ch) == it->second.chunk;
    if (it->second.clip.expired() && !inUse) {
      mix.FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

// Channel -1 asks for the first free one, and loop count -1 repeats forever. When all are busy the
// channel count doubles, 16 to 32 for instance, up to kMaxChannels, and the start is tried once
// more.
int MixerAudioDevice::StartOnFreeChannel(Mix_Chunk* chunk, bool loop) {
  int channel = mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  if (channel < 0 && ChannelCount() < kMaxChannels) {
    const int grown = mix.AllocateChannels(std::min(kMaxChannels, ChannelCount() * 2));
    channelVoice_.resize(static_cast<std::size_t>(grown), kNoVoice);
    channel = mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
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
  // Volume belongs to the channel and outlasts a sound, so it is set on every start or the
  // previous voice's level would carry over. A volume of 0.5 becomes 64 of 128.
  mix.Volume(channel, static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)));
  const VoiceId id = NextVoiceId();
  // Overwrites the id of a sound that ended by itself here, so its old handle can no longer touch
  // the new one.
  channelVoice_[static_cast<std::size_t>(channel)] = id;
  ++plays_;
  return id;
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
  // Unused slots hold kNoVoice too, so without this test it would match one of them.
  if (voice == kNoVoice) return -1;
  for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] == voice) return static_cast<int>(ch);
  return -1;
}

void MixerAudioDevice::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  mix.HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = kNoVoice;
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) mix.Volume(channel, static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)));
}

// Clearing the slots makes every earlier handle stale.
void MixerAudioDevice::StopAll() {
  mix.HaltChannel(-1);
  std::fill(channelVoice_.begin(), channelVoice_.end(), kNoVoice);
}

// Asks the mixer how many channels are sounding now, so a clip that has run out drops from the
// count without a Stop.
int MixerAudioDevice::ActiveVoices() const { return mix.Playing(-1); }

}  // namespace engine
