/*
 * Checks how camera shake presets are read from JSON, first with the shipped file and then with
 * files written to a temporary directory. Each test hands a path and a ConfigProblems collector to
 * ReadCameraShakeConfigs, then looks at the presets that come back, the problems collected, or
 * both. The result is dereferenced even for broken input, because the reader is expected to report
 * problems and fall back on the built-in presets. One test also plays the presets through a
 * CameraShaker, since a preset can load without complaint and still leave the camera still.
 */
#include "content/load/CameraShakeConfigsFile.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/load/GameConfigsFile.h"
#include "game/feedback/CameraShaker.h"
#include "tests/game/GameFixture.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::CameraShakeId;

TEST(CameraShakeConfigsFile, TheShippedFileHoldsEveryShake) {
  content::ConfigProblems problems(content::CameraShakeConfigsPath());
  auto configs = content::ReadCameraShakeConfigs(content::CameraShakeConfigsPath(), problems);
  for (const auto& p : problems.All()) ADD_FAILURE() << problems.Line(p);
  std::set<CameraShakeId> ids;
  for (const game::CameraShakeConfig& c : configs->cameraShakeConfigs) {
    SCOPED_TRACE(std::string(game::ToString(c.cameraShakeId)));
    ids.insert(c.cameraShakeId);
    EXPECT_GT(c.Magnitude, 0.f);
    EXPECT_GT(c.Roughness, 0.f);
    // A shake may act on position alone or rotation alone, but with both influences at zero it
    // would show nothing.
    EXPECT_TRUE(c.InfluenceOnPosition != engine::vec3(0.f) || c.InfluenceOnRotation != engine::vec3(0.f));
  }
  // The two sizes work together: the set shows that no id is missing, the list that none is
  // repeated. A file with Bump twice and Explosion left out would pass the second check and fail
  // the first.
  EXPECT_EQ(ids.size(), game::kAllCameraShakeIds.size());
  EXPECT_EQ(configs->cameraShakeConfigs.size(), game::kAllCameraShakeIds.size());
}

// With the shipped default fade-in (positive), a preset without a fade-in of its own would stay
// silent: every shipped preset, and every built-in one, must shake the camera within a few frames.
class ShippedCameraShakes : public game_testing::GameFixture {};

TEST_F(ShippedCameraShakes, EveryPresetMovesTheCameraAtOnce) {
  content::ConfigProblems tuningProblems(content::GameConfigsPath());
  // The tuning goes in before any shaker runs, because the default fade-in is read from the live
  // GameConfigs.
  game::GameConfigs::InstallCopy(*content::ReadGameConfigs(content::GameConfigsPath(), tuningProblems));
  // With a default of zero, a preset without a fade-in starts at full strength, and the loop below
  // would pass without testing the silent case.
  ASSERT_GT(game::GameConfigs::Instance().CameraShakeDefaultFadeInDuration, 0.f);
  content::ConfigProblems problems(content::CameraShakeConfigsPath());
  const auto shipped = content::ReadCameraShakeConfigs(content::CameraShakeConfigsPath(), problems);
  for (const game::CameraShakeConfigs& presets : {*shipped, game::CameraShakeConfigs::BuiltIn()}) {
    for (CameraShakeId id : game::kAllCameraShakeIds) {
      SCOPED_TRACE(std::string(game::ToString(id)));
      game::CameraShaker shaker(presets);
      shaker.Shake(id);
      bool moved = false;
      // Six frames of 1/60 s give each preset 0.1 s to move; one non-zero component in one frame
      // is enough.
      for (int frame = 0; frame < 6 && !moved; ++frame) {
        shaker.Update(1.f / 60.f);
        moved = shaker.PositionFactor() != engine::vec3(0.f) || shaker.RotationFactor() != engine::vec3(0.f);
      }
      EXPECT_TRUE(moved);
    }
  }
}

TEST(CameraShakeConfigsFile, BadValuesAreNamedAndTheBuiltInPresetsStandIn) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "shakes.json";
  // Entry 0 mixes good and bad fields. Entry 1 repeats its id with valid nines, so a 9 in the
  // result would mean that the repeat had won. The temporary stream closes at the end of the
  // statement, so the text is written out before the reader opens the file.
  std::ofstream(file) << R"({"cameraShakeConfigs": [
      {"cameraShakeId": "Bump", "Magnitude": "strong", "Roughness": 3, "FadeInDuration": -1, "FadeOutDuration": 2,
       "InfluenceOnPosition": [1, 2], "InfluenceOnRotation": [4, 5, 6], "Colour": 1},
      {"cameraShakeId": "Bump", "Magnitude": 9, "Roughness": 9, "FadeInDuration": 9, "FadeOutDuration": 9,
       "InfluenceOnPosition": [9, 9, 9], "InfluenceOnRotation": [9, 9, 9]},
      {"cameraShakeId": "Wobble", "Magnitude": 1},
      {"Magnitude": 1},
      7
    ], "version": 2})";
  content::ConfigProblems problems(file);
  auto configs = content::ReadCameraShakeConfigs(file, problems);

  const game::CameraShakeConfigs builtIn = game::CameraShakeConfigs::BuiltIn();
  const game::CameraShakeConfig* bump = configs->Find(CameraShakeId::Bump);
  ASSERT_NE(bump, nullptr);
  // The fallback works field by field: 3, 2 and [4, 5, 6] are kept from the file, while "strong",
  // -1 and the two-number list give way to Bump's built-in values.
  EXPECT_FLOAT_EQ(bump->Magnitude, builtIn.Find(CameraShakeId::Bump)->Magnitude);
  EXPECT_FLOAT_EQ(bump->Roughness, 3.f);
  EXPECT_FLOAT_EQ(bump->FadeInDuration, builtIn.Find(CameraShakeId::Bump)->FadeInDuration);
  EXPECT_FLOAT_EQ(bump->FadeOutDuration, 2.f);
  EXPECT_EQ(bump->InfluenceOnPosition, builtIn.Find(CameraShakeId::Bump)->InfluenceOnPosition);
  EXPECT_EQ(bump->InfluenceOnRotation, engine::vec3(4.f, 5.f, 6.f));
  // The shakes without an entry keep their built-in presets.
  ASSERT_EQ(configs->cameraShakeConfigs.size(), game::kAllCameraShakeIds.size());
  EXPECT_FLOAT_EQ(configs->Find(CameraShakeId::Explosion)->Magnitude,
                  builtIn.Find(CameraShakeId::Explosion)->Magnitude);

  std::vector<std::string> lines;
  for (const auto& p : problems.All()) lines.push_back(problems.Line(p));
  const auto has = [&](const std::string& pointer, const std::string& words) {
    // Pointer and words must be on the same line. The colon after the pointer keeps
    // "/cameraShakeConfigs" from matching a problem reported for
    // "/cameraShakeConfigs/0/Magnitude".
    for (const std::string& line : lines)
      if (line.find(file.string() + ": " + pointer + ": ") != std::string::npos && line.find(words) != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(has("/cameraShakeConfigs/0/Magnitude", "expected a number"));
  EXPECT_TRUE(has("/cameraShakeConfigs/0/FadeInDuration", "cannot be negative"));
  EXPECT_TRUE(has("/cameraShakeConfigs/0/InfluenceOnPosition", "3 numbers"));
  EXPECT_TRUE(has("/cameraShakeConfigs/0/Colour", "unknown field"));
  EXPECT_TRUE(has("/cameraShakeConfigs/1/cameraShakeId", "second entry for Bump"));
  EXPECT_TRUE(has("/cameraShakeConfigs/2/cameraShakeId", "unknown camera shake \"Wobble\""));
  EXPECT_TRUE(has("/cameraShakeConfigs/3/cameraShakeId", "missing"));
  EXPECT_TRUE(has("/cameraShakeConfigs/4", "expected a camera shake object"));
  EXPECT_TRUE(has("/version", "unknown field"));
  EXPECT_TRUE(has("/cameraShakeConfigs", "no entry for Explosion"));
}

TEST(CameraShakeConfigsFile, AFileThatCannotBeUsedGivesTheBuiltInPresets) {
  testing_support::TempDir dir;
  struct Case {
    const char* what;
    const char* text;  // null: no file at all
  };
  // Each case breaks at a different point: opening the file, parsing it, the type of the list, and
  // the type of the root.
  for (const Case c : {Case{"missing", nullptr}, Case{"not JSON", "{\"cameraShakeConfigs\": ["},
                       Case{"no list", "{\"cameraShakeConfigs\": 3}"}, Case{"not an object", "[1, 2]"}}) {
    SCOPED_TRACE(c.what);
    const auto file = dir.path() / (std::string(c.what) + ".json");
    if (c.text) std::ofstream(file) << c.text;
    content::ConfigProblems problems(file);
    auto configs = content::ReadCameraShakeConfigs(file, problems);
    EXPECT_GE(problems.ErrorCount(), 1u);
    EXPECT_EQ(configs->cameraShakeConfigs.size(), game::kAllCameraShakeIds.size());
    for (CameraShakeId id : game::kAllCameraShakeIds) EXPECT_NE(configs->Find(id), nullptr);
  }
}

}  // namespace
