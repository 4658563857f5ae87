#pragma once
// A seeded random source with the same results on every machine for the same seed
// (own distributions over a 64-bit generator), and 2D Perlin noise with values in [0, 1].
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint64_t NextU64();
  float Value();                              // [0, 1)
  float Range(float min, float max);          // [min, max]
  int Range(int min, int maxExclusive);       // [min, maxExclusive); min when the range is empty
  int Sign();                                 // -1 or +1
  glm::vec2 InsideUnitCircle();               // uniform over the disc of radius 1
  bool Chance(float probability) { return Value() < probability; }

  // The run's shared source, seeded from --seed.
  static Random& Global();

 private:
  std::uint64_t state_ = 0;
};

// Classic 2D Perlin noise mapped to [0, 1]; 0.5 on integer lattice points.
float PerlinNoise(float x, float y);

}  // namespace engine
