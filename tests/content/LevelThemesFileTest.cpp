/*
 * Each test gives the theme reader a JSON file, either the shipped one or text written to a
 * temporary folder, and checks both the returned set and the problems logged along the way.
 * Reading does not stop at a bad entry: good themes are kept, faults are counted in the
 * ConfigProblems the caller passes in, and one default theme stands in when nothing usable is
 * left. The lookup from level number to theme is tested on sets built in memory.
 */
#include "content/load/LevelThemesFile.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace {

class LevelThemesFileTest : public testing_support::SceneFixture {
 protected:
  game::LevelThemeSet Read(const std::string& text, content::ConfigProblems& problems) {
    const auto file = temp.path() / "level_themes.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reader opens the same path.
    std::ofstream(file) << text;
    return content::ReadLevelThemes(file, problems);
  }
};

TEST_F(LevelThemesFileTest, ShippedThemesLoadWithoutAProblemAndDiffer) {
  content::ConfigProblems problems(content::LevelThemesPath());
  const game::LevelThemeSet set = content::ReadLevelThemes(content::LevelThemesPath(), problems);
  for (const auto& problem : problems.All()) ADD_FAILURE() << problems.Line(problem);
  ASSERT_GE(set.themes.size(), 4u);
  for (std::size_t i = 1; i < set.themes.size(); ++i) {
    EXPECT_NE(set.themes[i].groundColor, set.themes[0].groundColor) << set.themes[i].name;
    EXPECT_NE(set.themes[i].skyboxColorTop, set.themes[0].skyboxColorTop) << set.themes[i].name;
  }
}

TEST_F(LevelThemesFileTest, LevelNumbersPickThemesInTurnsAndStartAgain) {
  game::LevelThemeSet set;
  set.levelsPerTheme = 2;
  for (const char* name : {"A", "B", "C"}) set.themes.emplace_back().name = name;
  // Levels count from 1 and the index wraps: with two levels a theme, level 6 gives (6-1)/2 = 2,
  // theme C, and level 7 gives 3, which wraps to A. Numbers below 1 get the first theme.
  for (const auto& [level, name] : {std::pair{-3, "A"}, {1, "A"}, {2, "A"}, {3, "B"}, {6, "C"}, {7, "A"}, {13, "A"}})
    EXPECT_EQ(set.ForLevel(level)->name, name) << "level " << level;
  set.levelsPerTheme = 0;  // counts as one level a theme
  EXPECT_EQ(set.ForLevel(2)->name, "B");
  EXPECT_EQ(game::LevelThemeSet{}.ForLevel(1), nullptr);
}

TEST_F(LevelThemesFileTest, BadEntriesAreSkippedAndABrokenFileGivesTheBuiltInLook) {
  {
    content::ConfigProblems problems("level_themes.json");
    const game::LevelThemeSet set = Read(R"({"levelsPerTheme": 0, "themes": [
        7, {"groundColor": [1, 0, 0, 1]}, {"name": "Red", "groundColor": [1, 0, 0, 1], "roadColor": "grey"}]})",
                                         problems);
    ASSERT_EQ(set.themes.size(), 1u);
    EXPECT_EQ(set.themes[0].name, "Red");
    EXPECT_EQ(set.themes[0].groundColor, engine::vec4(1, 0, 0, 1));
    EXPECT_EQ(set.themes[0].roadColor, game::LevelThemeConfigs{}.roadColor);  // the bad colour keeps its default
    EXPECT_EQ(set.levelsPerTheme, 1);
    EXPECT_GE(problems.ErrorCount(), 4u);  // levelsPerTheme, the number, the nameless theme, the text colour
  }
  for (const char* broken : {"{", "[]", R"({"themes": {}})", R"({"themes": [{}]})"}) {
    content::ConfigProblems problems("level_themes.json");
    const game::LevelThemeSet set = Read(broken, problems);
    ASSERT_EQ(set.themes.size(), 1u) << broken;
    EXPECT_EQ(set.themes[0].groundColor, game::LevelThemeConfigs{}.groundColor) << broken;
    EXPECT_GT(problems.ErrorCount(), 0u) << broken;
  }
}

}  // namespace
