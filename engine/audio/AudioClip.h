#pragma once
// AudioClip: a sound held in memory as interleaved 16-bit PCM at 44.1 kHz, mono or stereo.
//
// - Immutable once built; shared as AudioClipPtr (std::shared_ptr<const AudioClip>).
// - A clip built from bad data (channels other than 1 or 2) is empty, with an error logged;
//   a trailing partial frame of a stereo buffer is dropped.
// - Id() is unique per clip for the run, so the device can cache its converted copies by it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
  static AudioClipPtr Create(std::string name, int channels, std::vector<std::int16_t> samples);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return kSampleRate; }
  std::size_t FrameCount() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  float LengthSeconds() const { return static_cast<float>(FrameCount()) / static_cast<float>(kSampleRate); }
  bool Empty() const { return samples_.empty(); }
  std::uint64_t Id() const { return id_; }

  // Loudness in 0..1 of full scale, over every sample.
  float Peak() const;
  float Rms() const;

 private:
  std::string name_;
  int channels_ = 1;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
