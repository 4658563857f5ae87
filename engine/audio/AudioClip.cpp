/*
 * Holds sounds as PCM samples, either handed over ready or made later by a stored function, and
 * measures their loudness. Both constructors settle the channel count and length at once. Peak and
 * Rms read through Samples(), which runs a lazy clip's function under a once_flag, so a clip
 * shared as const can still fill itself in.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::uint64_t NextClipId() {
  // Starts at 1, so no clip gets the 0 that id_ defaults to; the atomic keeps ids unique when
  // clips are built on several threads.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)), id_(NextClipId()) {
  if (channels_ != 1 && channels_ != 2) {
    LogError(Str("audio clip '", name_, "': ", channels_, " channels (only 1 or 2 are supported); clip left empty"));
    channels_ = 1;
    samples_.clear();
    return;
  }
  // A stereo buffer of 7 samples loses its last one and becomes 3 frames; mono never has a
  // remainder.
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0) samples_.pop_back();
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int channels, std::size_t frames, Renderer render)
    : name_(std::move(name)), channels_(channels), frames_(frames), render_(std::move(render)), id_(NextClipId()) {
  if (channels_ != 1 && channels_ != 2) {
    LogError(Str("audio clip '", name_, "': ", channels_, " channels (only 1 or 2 are supported); clip left empty"));
    channels_ = 1;
    frames_ = 0;
    render_ = nullptr;
  }
}

AudioClipPtr AudioClip::Create(std::string name, int channels, std::vector<std::int16_t> samples) {
  return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

AudioClipPtr AudioClip::CreateLazy(std::string name, int channels, std::size_t frames, Renderer render) {
  return std::make_shared<const AudioClip>(std::move(name), channels, frames, std::move(render));
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
  // Threads that ask together wait for one run. If render_ throws, the flag stays unset and the
  // next call tries again.
  std::call_once(made_, [this] {
    if (!render_) return;
    samples_ = render_();
    samples_.resize(frames_ * static_cast<std::size_t>(channels_), 0);
    // Releases whatever the function captured and turns SamplesMade() true.
    render_ = nullptr;
  });
  return samples_;
}

bool AudioClip::SamplesMade() const { return !render_; }

float AudioClip::Peak() const {
  int peak = 0;
  // Widened to int first because -32768 has no positive 16-bit counterpart; that sample gives a
  // peak of exactly 1.
  for (std::int16_t s : Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32768.f;
}

float AudioClip::Rms() const {
  const std::vector<std::int16_t>& samples = Samples();
  if (samples.empty()) return 0.f;
  double sum = 0.0;
  for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0);
}

}  // namespace engine
