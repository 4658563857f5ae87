#pragma once
// PairTable: an open-addressing map from a pair of collider serials to a contact index.
//
// Linear probing in a power-of-two table kept at most half full; removal shifts the following entries
// back, so there are no tombstones and lookups stay short. Memory grows only when more pairs are live
// at once than ever before: a steady scene allocates nothing.
#include <cstdint>
#include <vector>

namespace engine::physics {

class PairTable {
 public:
  static constexpr std::uint32_t kMissing = 0xFFFFFFFFu;

  std::uint32_t Find(std::uint64_t a, std::uint64_t b) const;
  // Adds or replaces the pair's value.
  void Insert(std::uint64_t a, std::uint64_t b, std::uint32_t value);
  void Erase(std::uint64_t a, std::uint64_t b);
  std::size_t Size() const { return size_; }

 private:
  struct Slot {
    std::uint64_t a = 0, b = 0;  // a == 0: empty (serials start at 1)
    std::uint32_t value = kMissing;
  };
  std::size_t Home(std::uint64_t a, std::uint64_t b) const;
  void Grow();

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace engine::physics
