#pragma once
// AudioClip: a sound held in memory as interleaved 16-bit PCM at 44.1 kHz, mono or stereo.
//
// - Immutable once built; shared as AudioClipPtr (std::shared_ptr<const AudioClip>).
// - A clip built from bad data (channels other than 1 or 2) is empty, with an error logged;
//   a trailing partial frame of a stereo buffer is dropped.
// - Id() is unique per clip for the run, so the device can cache its converted copies by it.
// - A clip may be made lazily (CreateLazy): its length is known at once, its samples are made by the
//   given function on the first call that needs them (Samples, Peak, Rms) and then kept. A silent run
//   never asks, so it never pays for them; name, length and Empty() never make them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  using Renderer = std::function<std::vector<std::int16_t>()>;

  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
  // `render` must give frames * channels samples; a shorter or longer answer is padded with silence
  // or cut, so the clip's length is always the announced one.
  AudioClip(std::string name, int channels, std::size_t frames, Renderer render);
  static AudioClipPtr Create(std::string name, int channels, std::vector<std::int16_t> samples);
  static AudioClipPtr CreateLazy(std::string name, int channels, std::size_t frames, Renderer render);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return kSampleRate; }
  std::size_t FrameCount() const { return frames_; }
  // Makes the samples first when the clip is lazy and they are not made yet.
  const std::vector<std::int16_t>& Samples() const;
  float LengthSeconds() const { return static_cast<float>(FrameCount()) / static_cast<float>(kSampleRate); }
  bool Empty() const { return frames_ == 0; }
  std::uint64_t Id() const { return id_; }
  // False for a lazy clip until something asked for its samples.
  bool SamplesMade() const;

  // Loudness in 0..1 of full scale, over every sample.
  float Peak() const;
  float Rms() const;

 private:
  std::string name_;
  int channels_ = 1;
  std::size_t frames_ = 0;
  mutable std::vector<std::int16_t> samples_;
  mutable Renderer render_;  // empty once the samples are made
  mutable std::once_flag made_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
