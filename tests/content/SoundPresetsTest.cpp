/*
 * Renders each named sound preset through Synth::Make and checks its length and loudness, then
 * compares the clips in pairs so that no two presets sound alike.
 */
#include "content/sounds/SoundPresets.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::audio::Synth;

TEST(SoundPresets, EachIsAudibleShortAndDistinct) {
  std::vector<engine::AudioClipPtr> clips;
  for (std::string_view name : content::SoundPresetNames()) {
    SCOPED_TRACE(name);
    const auto recipe = content::SoundPresetRecipe(name);
    ASSERT_TRUE(recipe);
    auto clip = Synth::Make(std::string(name), *recipe);
    EXPECT_GT(clip->LengthSeconds(), 0.02f);
    EXPECT_LT(clip->LengthSeconds(), 1.f);
    EXPECT_GT(clip->Peak(), 0.2f);
    EXPECT_GT(clip->Rms(), 0.03f);
    clips.push_back(clip);
  }
  // Adding or removing a preset means changing this count.
  ASSERT_EQ(clips.size(), 8u);
  EXPECT_TRUE(content::SoundPresetRecipe(content::kFallbackSoundPreset));
  EXPECT_FALSE(content::SoundPresetRecipe("blip"));  // names are exact
  EXPECT_FALSE(content::SoundPresetRecipe(""));
  // Two presets differ when their lengths differ or their aligned samples do.
  for (std::size_t i = 0; i < clips.size(); ++i)
    for (std::size_t j = i + 1; j < clips.size(); ++j) {
      // Sums the squared differences and the energy of both clips over their shared length. Equal
      // samples give a difference of 0, while unrelated ones give about the whole energy, so 0.3
      // asks for a clear gap. Clips whose lengths differ by 441 samples or more pass on length
      // alone.
      const auto& a = clips[i]->Samples();
      const auto& b = clips[j]->Samples();
      double diff = 0, energy = 0;
      for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
        diff += (double(a[k]) - b[k]) * (double(a[k]) - b[k]);
        energy += double(a[k]) * a[k] + double(b[k]) * b[k];
      }
      const bool sameLength = std::abs(double(a.size()) - double(b.size())) < 441;
      EXPECT_TRUE(!sameLength || diff > 0.3 * energy) << clips[i]->Name() << " vs " << clips[j]->Name();
    }
}

}  // namespace
