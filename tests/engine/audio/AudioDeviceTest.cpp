#include <SDL.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/SceneFixture.h"

using engine::AudioDevice;
using engine::AudioMode;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

std::size_t AudioLines(const LogCapture& log) {
  std::size_t n = 0;
  for (const auto& l : log.Lines()) n += l.text.rfind("audio:", 0) == 0 ? 1 : 0;
  return n;
}

TEST(AudioDevice, FailedOpenFallsBackToSilentWithOneLine) {
  audio_test::DriverScope driver("no-such-driver");
  LogCapture log;
  AudioDevice& device = AudioDevice::Open(AudioMode::Device);
  EXPECT_TRUE(device.IsSilent());
  EXPECT_EQ(AudioLines(log), 1u);
  EXPECT_TRUE(log.Contains("audio: silent", engine::LogLevel::Warning));
  // Once open, the same device is returned and nothing more is logged.
  EXPECT_EQ(&AudioDevice::Open(AudioMode::Device), &device);
  EXPECT_EQ(&AudioDevice::Get(), &device);
  EXPECT_EQ(AudioLines(log), 1u);
}

TEST(AudioDevice, HeadlessUsesSilentUnlessAsked) {
  audio_test::DriverScope driver(nullptr);
  LogCapture log;
  EXPECT_FALSE(AudioDevice::IsOpen());
  AudioDevice& device = AudioDevice::Get();
  EXPECT_TRUE(device.IsSilent());
  EXPECT_EQ(device.Description(), "sound not requested");
  EXPECT_EQ(AudioLines(log), 1u);
}

TEST(AudioDevice, SilentVoicesAreCountedAndStopped) {
  audio_test::DriverScope driver(nullptr);
  LogCapture log;
  AudioDevice& device = AudioDevice::Open(AudioMode::Silent);
  auto clip = audio_test::SquareClip(0.1f);
  const auto a = device.Play(clip, 1.f, 1.f, false);
  const auto b = device.Play(clip, 1.f, 1.f, true);
  EXPECT_NE(a, engine::kNoVoice);
  EXPECT_NE(a, b);
  EXPECT_EQ(device.ActiveVoices(), 2);
  device.Stop(a);
  device.Stop(a);  // a stale handle is harmless
  EXPECT_EQ(device.ActiveVoices(), 1);
  EXPECT_EQ(device.Play(nullptr, 1.f, 1.f, false), engine::kNoVoice);
  EXPECT_EQ(device.Play(engine::AudioClip::Create("empty", 1, {}), 1.f, 1.f, false), engine::kNoVoice);
  EXPECT_EQ(device.PlayCount(), 2u);
}

// A headless run never synthesises: the silent device and a source keep time by the recipe's length
// alone. A real mixer makes the samples on the first play, once.
TEST(AudioDevice, OnlyARealDevicePaysForTheSamples) {
  engine::Time::Reset();
  {
    audio_test::DriverScope driver(nullptr);
    LogCapture log;
    AudioDevice& device = AudioDevice::Open(AudioMode::Silent);
    auto clip = audio_test::SquareClip(0.25f);
    EXPECT_NE(device.Play(clip, 1.f, 1.f, false), engine::kNoVoice);
    EXPECT_FALSE(clip->SamplesMade());
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 0.25f);
  }
  audio_test::DriverScope driver("dummy");
  LogCapture log;
  AudioDevice& device = AudioDevice::Open(AudioMode::Device);
  if (device.IsSilent()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  auto clip = audio_test::SquareClip(0.25f);
  EXPECT_FALSE(clip->SamplesMade());
  EXPECT_NE(device.Play(clip, 1.f, 1.f, false), engine::kNoVoice);
  EXPECT_TRUE(clip->SamplesMade());
  EXPECT_EQ(clip->Samples().size(), 11025u);
}

TEST(AudioClip, BadChannelCountGivesAnEmptyClipAndAnError) {
  LogCapture log;
  auto clip = engine::AudioClip::Create("six", 6, std::vector<std::int16_t>(600, 100));
  EXPECT_TRUE(clip->Empty());
  EXPECT_TRUE(log.Contains("six", engine::LogLevel::Error));
  auto stereo = engine::AudioClip::Create("odd", 2, std::vector<std::int16_t>(44101, 100));
  EXPECT_EQ(stereo->FrameCount(), 22050u);
  EXPECT_FLOAT_EQ(stereo->LengthSeconds(), 0.5f);
}

// The disk driver writes the mix to a file in real time; the run of loud frames in it is the clip
// as played, so its length shows both that mixing happened and that pitch changes the length.
std::size_t LoudFramesPlayed(float pitch, const TempDir& temp, const char* name) {
  const auto file = (temp.path() / name).string();
  std::size_t loud = 0;
  {
    audio_test::DriverScope driver("disk", file);
    AudioDevice& device = AudioDevice::Open(AudioMode::Device);
    if (device.IsSilent()) return 0;
    auto* mixer = dynamic_cast<engine::MixerAudioDevice*>(&device);
    EXPECT_NE(mixer, nullptr);
    EXPECT_NE(device.Description().find("disk"), std::string::npos);
    EXPECT_NE(device.Play(audio_test::SquareClip(0.1f), 1.f, pitch, false), engine::kNoVoice);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The device was opened as 16-bit stereo at 44.1 kHz, so the file holds those frames.
  const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data());
  for (std::size_t i = 0; i + 1 < bytes.size() / 2; i += 2)
    loud += (std::abs(samples[i]) > 3000 || std::abs(samples[i + 1]) > 3000) ? 1 : 0;
  return loud;
}

TEST(AudioDevice, DiskDriverMixesTheClipAndPitchSetsItsLength) {
  LogCapture log;
  TempDir temp;
  const std::size_t normal = LoudFramesPlayed(1.f, temp, "normal.raw");
  if (normal == 0 && log.Contains("audio: silent")) GTEST_SKIP() << "SDL has no disk audio driver here";
  EXPECT_NEAR(static_cast<double>(normal), 4410.0, 300.0);
  const std::size_t slow = LoudFramesPlayed(0.5f, temp, "slow.raw");
  EXPECT_NEAR(static_cast<double>(slow), 8820.0, 400.0);
}

TEST(AudioDevice, MixerGrowsChannelsAndCachesPitchBuckets) {
  audio_test::DriverScope driver("dummy");
  LogCapture log;
  AudioDevice& device = AudioDevice::Open(AudioMode::Device);
  auto* mixer = dynamic_cast<engine::MixerAudioDevice*>(&device);
  if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
  auto clip = audio_test::SquareClip(2.f);
  for (int i = 0; i < 40; ++i) EXPECT_NE(device.Play(clip, 0.5f, 1.f, true), engine::kNoVoice);
  EXPECT_GE(mixer->ChannelCount(), 40);
  EXPECT_EQ(device.ActiveVoices(), 40);
  EXPECT_EQ(mixer->CachedChunks(), 1u);
  device.Play(clip, 1.f, 1.004f, false);  // same 1 % bucket
  EXPECT_EQ(mixer->CachedChunks(), 1u);
  device.Play(clip, 1.f, 1.5f, false);
  EXPECT_EQ(mixer->CachedChunks(), 2u);
  device.StopAll();
  EXPECT_EQ(device.ActiveVoices(), 0);
}

// Extreme pitches reach the mixer clamped: each plays, and only the range's ends and 1 are cached.
TEST(AudioDevice, MixerClampsExtremePitches) {
  audio_test::DriverScope driver("dummy");
  LogCapture log;
  AudioDevice& device = AudioDevice::Open(AudioMode::Device);
  auto* mixer = dynamic_cast<engine::MixerAudioDevice*>(&device);
  if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
  auto clip = audio_test::SquareClip(0.2f);
  for (float pitch : {0.f, -3.f, 1e-9f, 0.1f}) EXPECT_NE(device.Play(clip, 1.f, pitch, false), engine::kNoVoice);
  EXPECT_EQ(mixer->CachedChunks(), 1u);
  for (float pitch : {8.f, 1e9f}) EXPECT_NE(device.Play(clip, 1.f, pitch, false), engine::kNoVoice);
  EXPECT_EQ(mixer->CachedChunks(), 2u);
  for (float pitch : {std::nanf(""), std::numeric_limits<float>::infinity()})  // not a number: normal speed
    EXPECT_NE(device.Play(clip, std::nanf(""), pitch, false), engine::kNoVoice);
  EXPECT_EQ(mixer->CachedChunks(), 3u);
}

// Sources outlive a device closed under them (the end of a run, a test): stopping, updating,
// changing the volume and destroying them is harmless, and their old voice never stops a voice of
// the next device.
class AudioDeviceSceneTest : public testing_support::SceneFixture {
 protected:
  audio_test::DriverScope driver{"dummy"};
};

TEST_F(AudioDeviceSceneTest, SourcesSurviveTheDeviceClosingUnderThem) {
  AudioDevice::Open(AudioMode::Device);
  auto* a = scene.CreateObject("a")->AddComponent<engine::AudioSource>();
  auto* b = scene.CreateObject("b")->AddComponent<engine::AudioSource>();
  for (auto* source : {a, b}) {
    source->clip = audio_test::SquareClip(2.f);
    source->loop = true;
    source->Play();
  }
  AudioDevice::Close();
  a->SetVolume(0.3f);
  b->volume = 0.5f;
  Step();
  EXPECT_TRUE(a->IsPlaying()) << "logic keeps its own time";

  AudioDevice& next = AudioDevice::Open(AudioMode::Device);
  auto* c = scene.CreateObject("c")->AddComponent<engine::AudioSource>();
  c->clip = audio_test::SquareClip(2.f);
  c->loop = true;
  c->Play();
  const int voices = next.ActiveVoices();
  EXPECT_GE(voices, 1);
  a->Stop();
  scene.DestroyNow(&b->sceneObject());
  EXPECT_EQ(next.ActiveVoices(), voices);
  EXPECT_TRUE(c->IsPlaying());
  c->Stop();
  EXPECT_EQ(next.ActiveVoices(), voices - 1);
}

}  // namespace
