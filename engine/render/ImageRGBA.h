#pragma once
// ImageRGBA: 8-bit RGBA pixels on the CPU, top row first. Generated sprites, the font atlas and
// screenshots are all images; the renderer turns an image into a texture.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ImageRGBA {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4

  ImageRGBA() = default;
  ImageRGBA(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
  std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Writes a PNG with alpha forced to 255 (the frame is opaque), only into an existing directory.
// Every write is checked: false (with the reason in `why`) when any byte did not reach the file,
// and a cut-off regular file is removed.
bool WritePng(const ImageRGBA& image, const std::filesystem::path& file, std::string* why = nullptr);

// A texture the renderer holds; 0 is "none" (white).
struct TextureId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const TextureId&) const = default;
};

}  // namespace engine
