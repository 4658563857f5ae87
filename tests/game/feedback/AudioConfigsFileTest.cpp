#include "content/load/AudioConfigsFile.h"

#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace {

TEST(AudioConfigsFile, EverySoundHasAClipOfItsOwn) {
  content::ConfigProblems problems(content::AudioConfigsPath());
  auto configs = content::ReadAudioConfigs(content::AudioConfigsPath(), problems);
  for (const auto& p : problems.All()) ADD_FAILURE() << problems.Line(p);
  ASSERT_EQ(configs->AudioClipDatas.size(), game::kAllSoundIDs.size());
  std::set<game::SoundID> ids;
  std::set<std::vector<std::int16_t>> distinct;
  for (const auto& entry : configs->AudioClipDatas) {
    ids.insert(entry.SoundID);
    ASSERT_NE(entry.Clip, nullptr);
    EXPECT_GT(entry.Clip->LengthSeconds(), 0.02f) << game::ToString(entry.SoundID);
    EXPECT_LT(entry.Clip->LengthSeconds(), 2.f) << game::ToString(entry.SoundID);
    // Reading the file synthesises nothing: a headless run never pays for its sounds.
    EXPECT_FALSE(entry.Clip->SamplesMade()) << game::ToString(entry.SoundID);
    EXPECT_GT(entry.Clip->Peak(), 0.05f) << game::ToString(entry.SoundID);
    distinct.insert(entry.Clip->Samples());
  }
  EXPECT_EQ(ids.size(), game::kAllSoundIDs.size());
  EXPECT_EQ(distinct.size(), game::kAllSoundIDs.size());
  EXPECT_LE(configs->RandomPitchRange.x, configs->RandomPitchRange.y);
}

TEST(AudioConfigsFile, BadEntriesAreReportedAndTheRestPlays) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "audio.json";
  std::ofstream(file) << R"({"GlobalVolume": 1, "RandomPitchRange": [1, 1], "MinSoundInterval": 0.1,
    "AudioClipDatas": [
      {"SoundID": "Shoot", "Enabled": true, "Volume": 0.5, "hapticPreset": "Wobble", "EnableRandomPitch": false,
       "Clip": {"layers": [{"wave": "Sine", "startHz": 500, "endHz": 500, "duration": 0.1}]}},
      {"SoundID": "Shoot", "Enabled": true, "Volume": 1, "hapticPreset": "None", "EnableRandomPitch": false,
       "Clip": {"preset": "Hit"}},
      {"SoundID": "Kazoo", "Clip": {"preset": "Hit"}},
      {"SoundID": "Break", "Enabled": true, "Volume": "loud", "hapticPreset": "RigidImpact", "EnableRandomPitch": false,
       "Clip": {"layers": [{"wave": "Sine", "duration": -1}]}}
    ]})";
  content::ConfigProblems problems(file);
  auto configs = content::ReadAudioConfigs(file, problems);
  ASSERT_EQ(configs->AudioClipDatas.size(), 2u);
  const auto& shoot = configs->AudioClipDatas[0];
  EXPECT_EQ(shoot.SoundID, game::SoundID::Shoot);
  EXPECT_FLOAT_EQ(shoot.Volume, 0.5f);
  EXPECT_EQ(shoot.hapticPreset, engine::HapticPreset::None);
  const auto& brk = configs->AudioClipDatas[1];
  EXPECT_FLOAT_EQ(brk.Volume, 1.f);
  EXPECT_EQ(brk.hapticPreset, engine::HapticPreset::RigidImpact);
  ASSERT_NE(brk.Clip, nullptr);
  EXPECT_FALSE(brk.Clip->Empty());  // the stand-in blip
  std::vector<std::string> errors;
  for (const auto& p : problems.All())
    if (p.level == engine::LogLevel::Error) errors.push_back(p.pointer);
  for (const char* expected : {"/AudioClipDatas/0/hapticPreset", "/AudioClipDatas/1/SoundID", "/AudioClipDatas/2/SoundID",
                               "/AudioClipDatas/3/Volume", "/AudioClipDatas/3/Clip/layers/0/duration"})
    EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end()) << expected;
  std::size_t missing = 0;
  for (const auto& p : problems.All()) missing += p.reason.rfind("no entry for ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(missing, game::kAllSoundIDs.size() - 2);
}

}  // namespace
