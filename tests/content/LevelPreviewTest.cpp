#include "content/preview/LevelPreview.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/SceneFixture.h"

namespace {

// A straight 100 m road, a pre-ending road with its blocks and an ending area; two elements of two
// kinds, one in the road's middle and one to its side.
const char* kLevel = R"({"format": 1, "ID": 41, "name": "Preview", "roads": [
  {"kind": "spline", "type": "linear", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,100], "width": 6}]},
  {"kind": "preEnding", "type": "linear", "points": [{"position": [0,0,0], "width": 6}, {"position": [0,0,30], "width": 6}]},
  {"kind": "ending", "start": [0,0,0], "finish": [0,0,10], "width": 6}],
  "managers": [
    {"kind": "enemies", "elements": [{"kind": "enemy", "levelDistance": 30, "offset": 0}]},
    {"kind": "turrets", "elements": [{"kind": "turret", "levelDistance": 60, "offset": 0.6}]}]})";

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const engine::ImageRGBA& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int CountInBox(const engine::ImageRGBA& image, int cx, int cy, int half, bool (*test)(Rgb)) {
  int count = 0;
  for (int y = std::max(0, cy - half); y <= std::min(image.height - 1, cy + half); ++y)
    for (int x = std::max(0, cx - half); x <= std::min(image.width - 1, cx + half); ++x) count += test(PixelAt(image, x, y));
  return count;
}

content::LevelDesc Parse(const char* text) {
  content::LevelParse parsed = content::ParseLevel(nlohmann::json::parse(text), "preview.json");
  EXPECT_TRUE(parsed.level) << (parsed.problems.empty() ? "" : parsed.problems[0].ToString());
  return parsed.level ? *parsed.level : content::LevelDesc{};
}

TEST(LevelPreview, DrawsTheRoadEveryElementWithItsNumberAndTheBlocks) {
  const content::LevelPreview preview = content::RenderLevelPreview(Parse(kLevel));
  const engine::ImageRGBA& image = preview.image;
  ASSERT_FALSE(image.Empty());
  ASSERT_EQ(preview.markers.size(), 2u);
  EXPECT_GT(preview.blockCount, 0);

  const Rgb road{107, 112, 128}, ground{77, 140, 82};
  const content::PreviewMarker& enemy = preview.markers[0];
  const content::PreviewMarker& turret = preview.markers[1];
  EXPECT_EQ(enemy.number, 1);
  EXPECT_EQ(turret.number, 2);
  EXPECT_EQ(turret.label, "turrets turret");
  // The start is at the bottom: the second element (further on) is drawn higher, to the right.
  EXPECT_LT(turret.pixelY, enemy.pixelY);
  EXPECT_GT(turret.pixelX, enemy.pixelX);
  const int metre = static_cast<int>(preview.pixelsPerMetre);
  // Road halfway between the two elements, grass four metres beside it.
  EXPECT_TRUE(Near(PixelAt(image, enemy.pixelX, (enemy.pixelY + turret.pixelY) / 2), road));
  EXPECT_TRUE(Near(PixelAt(image, enemy.pixelX - 5 * metre, enemy.pixelY), ground));
  // Each marker is coloured by its kind: neither road nor grass, and the two kinds differ.
  const Rgb enemyColor = PixelAt(image, enemy.pixelX, enemy.pixelY), turretColor = PixelAt(image, turret.pixelX, turret.pixelY);
  for (const Rgb c : {enemyColor, turretColor}) EXPECT_FALSE(Near(c, road, 20) || Near(c, ground, 20));
  EXPECT_FALSE(Near(enemyColor, turretColor, 10));
  // A number: a white disc with dark strokes of a digit inside it.
  for (const content::PreviewMarker& m : preview.markers) {
    EXPECT_GT(CountInBox(image, m.badgeX, m.badgeY, 5, [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 10);
    EXPECT_GT(CountInBox(image, m.badgeX, m.badgeY, 4, [](Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; }), 3);
  }
  // The block grid: block colour on the pre-ending road, above (beyond) every element.
  int blockPixels = 0, lowest = image.height;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (Near(PixelAt(image, x, y), Rgb{217, 115, 51})) {
        ++blockPixels;
        lowest = std::min(lowest, y);
      }
  EXPECT_GT(blockPixels, preview.blockCount * 10);
  EXPECT_LT(lowest, turret.pixelY);
}

TEST(LevelPreview, TheCommandWritesThePictureOrSaysWhyNot) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() / "good.json") << kLevel;
  std::ofstream(dir.path() / "broken.json") << R"({"format": 1, "ID": 41, "roads": [,]})";
  struct Case {
    const char* level;
    std::filesystem::path png;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"good.json", dir.path() / "good.png", 0, "good.json: preview written to "},
      {"broken.json", dir.path() / "broken.png", 1, "no preview (the level has problems)"},
      {"missing.json", dir.path() / "missing.png", 1, "no preview"},
      {"good.json", dir.path() / "no-such-folder" / "good.png", 1, "the preview could not be written"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(content::PreviewLevelFile(dir.path() / c.level, c.png, out), c.status) << out.str();
    EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
    EXPECT_EQ(std::filesystem::exists(c.png), c.status == 0) << c.png;
  }
}

}  // namespace
