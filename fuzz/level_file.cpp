// A level file as a designer (or a damaged download) could write it: read as the game reads it, and
// when it loads, measured as the level manager measures it.
#include "content/load/LevelFile.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const content::LevelParse parse = content::LoadLevelFile(fuzz::WriteInput(data, size, "level.json"));
  if (parse.level) {
    const content::LevelDesc& level = *parse.level;
    (void)level.Length();
    (void)level.ElementCount();
    (void)level.ObjectCount();
    for (const content::RoadPieceDesc& piece : level.roads)
      for (float d = 0.f; d <= piece.length; d += piece.length / 8.f + 1.f) (void)piece.WidthAt(d);
  }
  return 0;
}
