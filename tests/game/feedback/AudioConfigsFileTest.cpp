/*
 * Checks the reader that turns an audio JSON file into sound entries with synthesised clips. One
 * test reads the shipped file and expects no problem; the others write broken or oversized files
 * into a temporary folder. A ConfigProblems object made for the same path collects what was
 * refused, while the returned configs hold what is still usable, so both sides are checked.
 */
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
  // Together with the size of ids below, this proves one entry per sound: a repeated id would
  // leave the set smaller than the list.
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
    // Peak and Samples need the sample data, so they are asked only after the SamplesMade check.
    EXPECT_GT(entry.Clip->Peak(), 0.05f) << game::ToString(entry.SoundID);
    // The set compares whole sample buffers, so two sounds that came out identical collapse into
    // one and the final count falls short.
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
  // Four entries go in and two come out: the second Shoot and the unknown Kazoo are dropped, while
  // the bad fields of the first Shoot and of Break cost only those fields. The volume of 0.5 below
  // shows that the first Shoot won.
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
  // Shoot and Break have entries; the other sounds must each be reported as lacking one. rfind at
  // position 0 is a starts-with test.
  std::size_t missing = 0;
  for (const auto& p : problems.All()) missing += p.reason.rfind("no entry for ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(missing, game::kAllSoundIDs.size() - 2);
}

// Synthesis runs at start-up: a file that asks for more sound than the budget is refused clip by
// clip (naming the file and the clip), and the clips before the budget ran out still play.
TEST(AudioConfigsFile, SynthesisedSoundIsBoundedPerFile) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "audio.json";
  auto entry = [](game::SoundID id, const char* clip) {
    return std::string(R"({"SoundID": ")") + std::string(game::ToString(id)) + R"(", "Clip": )" + clip + "}";
  };
  const char* tenSecondNotes = R"({"sequence": {"notes": [%s], "step": 0.1, "tone": {"duration": 10}}})";
  // Builds a clip of count notes, 200, 201 and so on, each a 10 s tone. The text has to fit the
  // 512 bytes, as snprintf would cut a longer list off and leave broken JSON.
  auto notes = [&](int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::to_string(200 + i);
    char buf[512];
    std::snprintf(buf, sizeof buf, tenSecondNotes, list.c_str());
    return std::string(buf);
  };
  const auto ids = game::kAllSoundIDs;
  // The budget adds up tone durations: 5 x 10 s = 50 s stays under 60 s, and 2 x 10 s more would
  // make 70 s.
  std::ofstream(file) << R"({"AudioClipDatas": [)" << entry(ids[0], notes(5).c_str()) << ", "
                      << entry(ids[1], notes(2).c_str()) << ", " << entry(ids[2], R"({"preset": "Hit"})") << "]}";
  content::ConfigProblems problems(file);
  auto configs = content::ReadAudioConfigs(file, problems);
  ASSERT_EQ(configs->AudioClipDatas.size(), 3u);
  EXPECT_GT(configs->AudioClipDatas[0].Clip->LengthSeconds(), 10.f);  // 50 s of tones fit the budget
  EXPECT_LT(configs->AudioClipDatas[1].Clip->LengthSeconds(), 1.f);   // 20 s more do not: a blip
  EXPECT_FALSE(configs->AudioClipDatas[2].Clip->Empty());
  std::vector<std::string> refused;
  for (const auto& p : problems.All())
    if (p.reason.find("60 s a file may use") != std::string::npos) refused.push_back(problems.Line(p));
  // A single refusal also shows that the refused 20 s are not charged, or the third clip would be
  // over the budget too.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find(file.string() + ": /AudioClipDatas/1/Clip: asks for 20 s"), std::string::npos)
      << refused[0];
}

}  // namespace
