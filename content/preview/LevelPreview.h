#pragma once
// The level preview (--preview-level FILE OUT.png): a top-down picture of one level, drawn on the CPU
// so it needs no display and no GL. The level is built and initialised as the game builds it (so
// the road lies as played and the pre-ending road holds its grid of blocks for a new player), then
// drawn with the start at the bottom and the road running up: the road by piece kind, every element
// of the level file as a marker of its size in its kind's colour with its number (its place in the
// file, counted over all managers from 1), each block of the grid with its health, distance marks
// every 50 m, and a key down the right that names each number's manager and kind.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "content/load/LevelFile.h"
#include "engine/render/ImageRGBA.h"

namespace content {

// One element as the preview places it.
struct PreviewMarker {
  int number = 0;                    // 1 is the file's first element
  std::string label;                 // "<manager kind> <element kind>"
  float roadDistance = 0.f;          // metres from the road's start
  engine::vec3 position{0.f};        // world position
  int pixelX = 0, pixelY = 0;        // where its centre lies in the picture
  int badgeX = 0, badgeY = 0;        // where its number is drawn, just right of it
};

struct LevelPreview {
  engine::ImageRGBA image;
  std::vector<PreviewMarker> markers;  // in number order
  int blockCount = 0;
  float pixelsPerMetre = 0.f;
};

// Builds `level` in a scene of its own (the current scene, if any, is current again afterwards) and
// draws it.
LevelPreview RenderLevelPreview(const LevelDesc& level);

// The command: reads the level file, writes the picture, prints one line naming it and then the key.
// Returns 0, or 1 after printing why (a broken level file, a picture that could not be written).
int PreviewLevelFile(const std::filesystem::path& levelFile, const std::filesystem::path& png, std::ostream& out);

}  // namespace content
