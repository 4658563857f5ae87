/*
 * Reads a font file, packs a fixed set of glyphs into a one-byte-per-texel bitmap and keeps their
 * metrics, so texts can be measured without a renderer. The constructor does the packing; the
 * first Atlas call turns the bitmap into RGBA and gives the bitmap up, and AtlasTexture uploads
 * that image. If any loading step fails, loaded_ stays false and lookups return one box glyph with
 * made-up metrics. Measuring decodes UTF-8 one code point at a time and sums advances and kerning.
 */
#include "engine/render/Font.h"

#include <fstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 1024;
constexpr int kWhiteBlock = 4;  // solid texels in the bottom-right corner

// A run of `count` consecutive code points from `first`: {0x20, 95} covers 0x20 to 0x7E.
struct Range {
  char32_t first;
  int count;
};
// Printable ASCII, Latin-1, and the few symbols the game's texts use (bullet, ellipsis, euro, arrows,
// the replacement character).
constexpr Range kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}, {0x2190, 4}, {0xFFFD, 1}};

}  // namespace

struct Font::Impl {
  // Must live as long as `info`, which points into these bytes; Kerning still reads them after
  // construction.
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  float scale = 1.f;
  std::unordered_map<char32_t, Glyph> glyphs;
  Glyph fallback;
  std::vector<unsigned char> coverage;  // the packed glyphs, one byte a texel (empty without the font)
};

Font& Font::Default() {
  static Font font(kFontPath);
  return font;
}

Font::Font(const std::filesystem::path& file) : impl_(new Impl) {
  // The centre of the white block, (1024 - 2) / 1024 on each axis, so that filtering around it
  // meets only solid texels.
  whiteUv_ = {(kAtlasWidth - kWhiteBlock / 2.f) / kAtlasWidth, (kAtlasHeight - kWhiteBlock / 2.f) / kAtlasHeight};

  // In one read: a character at a time, the 700 KB of the font cost as much as laying out its atlas.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  // Opened at the end, so the position is the size; -1 stands for a file that did not open, and an
  // empty one is skipped too.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : std::streamoff(-1);
  if (size > 0) {
    impl_->file.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(impl_->file.data()), size)) impl_->file.clear();
  }
  if (!impl_->file.empty() && stbtt_InitFont(&impl_->info, impl_->file.data(), 0)) {
    std::vector<unsigned char>& coverage = impl_->coverage;
    coverage.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
    stbtt_pack_context pack;
    // The last rows stay free for the white block.
    stbtt_PackBegin(&pack, coverage.data(), kAtlasWidth, kAtlasHeight - kWhiteBlock - 2, kAtlasWidth, 2, nullptr);
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const Range& r : kRanges) packed.emplace_back(r.count);
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
      stbtt_pack_range range{};
      range.font_size = pixelSize_;
      range.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
      range.num_chars = kRanges[i].count;
      range.chardata_for_range = packed[i].data();
      ranges.push_back(range);
    }
    // All or nothing: if packing reports a failure, even glyphs that fitted are dropped for the
    // box fallback.
    const bool ok = stbtt_PackFontRanges(&pack, impl_->file.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    if (ok) {
      loaded_ = true;
      impl_->scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelSize_);
      int ascent = 0, descent = 0, gap = 0;
      stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
      ascent_ = ascent * impl_->scale;
      // stb_truetype gives the descent as negative below the baseline; Descent() is positive.
      descent_ = -descent * impl_->scale;
      lineHeight_ = (ascent - descent + gap) * impl_->scale;
      for (std::size_t i = 0; i < std::size(kRanges); ++i)
        for (int c = 0; c < kRanges[i].count; ++c) {
          const stbtt_packedchar& p = packed[i][static_cast<std::size_t>(c)];
          Glyph g;
          g.uvMin = {p.x0 / float(kAtlasWidth), p.y0 / float(kAtlasHeight)};
          g.uvMax = {p.x1 / float(kAtlasWidth), p.y1 / float(kAtlasHeight)};
          g.offset = {p.xoff, p.yoff};
          g.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
          g.advance = p.xadvance;
          impl_->glyphs[kRanges[i].first + static_cast<char32_t>(c)] = g;
        }
      impl_->fallback = impl_->glyphs.count(U'?') ? impl_->glyphs[U'?'] : Glyph{};
      return;
    }
  }
  // With no coverage, Atlas leaves everything transparent except the white block, which the boxes
  // sample.
  impl_->coverage.clear();
  LogError(Str("font: cannot load ", file.string(), "; texts are drawn as boxes (install fonts-dejavu-core)"));
  ascent_ = pixelSize_ * 0.76f;
  descent_ = pixelSize_ * 0.24f;
  lineHeight_ = pixelSize_ * 1.16f;
  Glyph box;
  // Both corners share one point, so the whole quad takes the solid texel.
  box.uvMin = box.uvMax = whiteUv_;
  box.size = {pixelSize_ * 0.5f, ascent_};
  // At 48 pixels the box is 24 wide and starts 2.4 in; the 28.8 advance leaves the same 2.4 after
  // it. The negative y stands it on the baseline.
  box.offset = {pixelSize_ * 0.05f, -ascent_};
  box.advance = pixelSize_ * 0.6f;
  impl_->fallback = box;
}

Font::~Font() { delete impl_; }

const Glyph& Font::Get(char32_t codePoint) const {
  if (loaded_) {
    const auto it = impl_->glyphs.find(codePoint);
    if (it != impl_->glyphs.end()) return it->second;
  }
  return impl_->fallback;
}

float Font::Kerning(char32_t left, char32_t right) const {
  if (!loaded_) return 0.f;
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)) * impl_->scale;
}

float Font::MeasureWidth(const char* utf8, std::size_t length) const {
  float width = 0.f;
  char32_t previous = 0;
  // No step here: NextCodePoint moves `i` past what it read, by at least one byte.
  for (std::size_t i = 0; i < length;) {
    const char32_t c = NextCodePoint(utf8, length, i);
    if (c == U'\n') break;
    if (previous) width += Kerning(previous, c);
    width += Get(c).advance;
    previous = c;
  }
  return width;
}

const ImageRGBA& Font::Atlas() const {
  if (!atlas_.pixels.empty()) return atlas_;
  atlas_ = ImageRGBA(kAtlasWidth, kAtlasHeight);
  // White everywhere; coverage goes in alpha, so tinting by the vertex colour gives any text colour.
  std::vector<unsigned char> coverage = std::move(impl_->coverage);  // not needed again
  for (std::size_t i = 0, n = atlas_.pixels.size() / 4; i < n; ++i) {
    unsigned char* texel = &atlas_.pixels[i * 4];
    texel[0] = texel[1] = texel[2] = 255;
    texel[3] = i < coverage.size() ? coverage[i] : 0;
  }
  for (int y = kAtlasHeight - kWhiteBlock; y < kAtlasHeight; ++y)
    for (int x = kAtlasWidth - kWhiteBlock; x < kAtlasWidth; ++x) atlas_.At(x, y)[3] = 255;
  return atlas_;
}

TextureId Font::AtlasTexture() {
  Renderer& renderer = Renderer::Current();
  // A handle belongs to the renderer that created it, so a changed epoch forces a new upload.
  if (!texture_ || textureEpoch_ != Renderer::Epoch()) {
    texture_ = renderer.CreateTexture(Atlas(), true);
    textureEpoch_ = Renderer::Epoch();
  }
  return texture_;
}

// Needs i < length, as the first byte is read unchecked.
char32_t NextCodePoint(const char* utf8, std::size_t length, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    // A stray continuation byte or an impossible lead byte: skip just this one, so decoding can
    // pick up at the next.
    ++i;
    return 0xFFFD;
  }
  if (i + extra >= length) {  // truncated sequence
    i = length;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      i += k;  // resume at the byte that broke the sequence
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  // Overlong forms and surrogates are not characters.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // The sequence is already consumed, so a bad one gives a single U+FFFD: C0 80 decodes to 0,
  // below the two-byte minimum 0x80.
  if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0xFFFD;
  return cp;
}

}  // namespace engine
