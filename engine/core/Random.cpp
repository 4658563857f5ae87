/*
 * A small seeded generator and a stateless Perlin noise. Every random method draws from NextU64,
 * which moves the one state word forward, so adding, removing or reordering draws changes all
 * later results for a seed. PerlinNoise uses a fixed table instead and is unaffected by seeding.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

void Random::Seed(std::uint64_t seed) { state_ = seed; }

// splitmix64: tiny, fast, and good enough for gameplay randomness.
std::uint64_t Random::NextU64() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, and dividing by 2^24 keeps the largest result just below 1.
float Random::Value() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  // Dividing by 2^24 - 1 instead lets the largest draw reach 1, and so max.
  const float t = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);  // [0, 1]
  return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive) {
  // An empty range returns without a draw, leaving the sequence where it was.
  if (maxExclusive <= min) return min;
  // The span is computed in 64 bits because max - min can exceed an int. For Range(3, 7) the span
  // is 4, so a draw of 10 gives 3 + 2 = 5.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(NextU64() % span));
}

int Random::Sign() { return (NextU64() & 1u) ? 1 : -1; }

glm::vec2 Random::InsideUnitCircle() {
  // Points in the square outside the disc are thrown away, which keeps the density even. About 79%
  // are accepted, so the number of draws varies from call to call.
  for (;;) {
    glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}

Random& Random::Global() {
  static Random global(1);
  return global;
}

namespace {

constexpr unsigned char kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps sums such as Perm(xi) + yi + 1, which can reach 511, back into the table.
int Perm(int i) { return kPerm[i & 255]; }
// Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without a visible
// crease.
float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }
// The low three bits choose one of eight directions; the result is its dot product with the offset
// (x, y).
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise(float x, float y) {
  // Infinity and NaN have no cell, and converting them to int would be undefined.
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float fx = std::floor(x), fy = std::floor(y);
  // The lattice repeats every 256 cells: wrap the cell first, so far-off coordinates never
  // overflow an int (the fraction is taken from the unwrapped value).
  const auto cell = [](float f) { return static_cast<int>(f - 256.f * std::floor(f / 256.f)) & 255; };
  // cell(-1) is 255 and cell(256) is 0, so the pattern continues across zero.
  const int xi = cell(fx), yi = cell(fy);
  const float xf = x - fx, yf = y - fy;
  const float u = Fade(xf), v = Fade(yf);
  // Hashes of the four corners: the first letter is the x side, the second the y side, with b one
  // cell further. Neighbouring cells hash a shared corner alike, which keeps the noise continuous.
  const int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
  const int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
  const float x1 = Grad(aa, xf, yf) + u * (Grad(ba, xf - 1.f, yf) - Grad(aa, xf, yf));
  const float x2 = Grad(ab, xf, yf - 1.f) + u * (Grad(bb, xf - 1.f, yf - 1.f) - Grad(ab, xf, yf - 1.f));
  const float n = x1 + v * (x2 - x1);  // about [-1, 1]
  const float r = 0.5f + 0.5f * n;
  return r < 0.f ? 0.f : (r > 1.f ? 1.f : r);
}

}  // namespace engine
