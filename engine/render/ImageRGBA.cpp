#include "engine/render/ImageRGBA.h"

#include <stb_image_write.h>

namespace engine {

bool WritePng(const ImageRGBA& image, const std::filesystem::path& file) {
  if (image.Empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) return false;
  // The frame is opaque: UI and overlay passes may leave alpha below 255, which viewers would show
  // as holes.
  std::vector<std::uint8_t> opaque = image.pixels;
  for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return stbi_write_png(file.string().c_str(), image.width, image.height, 4, opaque.data(), image.width * 4) != 0;
}

}  // namespace engine
