/*
 * Maps an ordered pair of serials to a value by hashing to a home slot and probing forward,
 * wrapping at the end, until the pair or an empty slot turns up. Lookups rely on that chain having
 * no gaps, which Erase restores and Grow rebuilds. Order counts: (a, b) and (b, a) are separate
 * keys.
 */
#include "engine/physics/PairTable.h"

namespace engine::physics {

std::size_t PairTable::Home(std::uint64_t a, std::uint64_t b) const {
  std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  // The mask replaces a modulo and needs a non-empty, power-of-two table.
  return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

std::uint32_t PairTable::Find(std::uint64_t a, std::uint64_t b) const {
  if (slots_.empty()) return kMissing;
  for (std::size_t i = Home(a, b);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& s = slots_[i];
    if (s.a == 0) return kMissing;
    if (s.a == a && s.b == b) return s.value;
  }
}

void PairTable::Insert(std::uint64_t a, std::uint64_t b, std::uint32_t value) {
  // With 64 slots the 33rd pair gives (32 + 1) * 2 = 66 and doubles the table. The empty slots
  // this leaves are what end the probe loops.
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  for (std::size_t i = Home(a, b);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& s = slots_[i];
    if (s.a == 0) {
      s = {a, b, value};
      ++size_;
      return;
    }
    if (s.a == a && s.b == b) {
      s.value = value;
      return;
    }
  }
}

void PairTable::Erase(std::uint64_t a, std::uint64_t b) {
  if (slots_.empty()) return;
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(a, b);
  for (;; i = (i + 1) & mask) {
    if (slots_[i].a == 0) return;
    if (slots_[i].a == a && slots_[i].b == b) break;
  }
  --size_;
  // Shift back each following entry that may move into the hole without passing its home.
  for (std::size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
    if (slots_[j].a == 0) break;
    const std::size_t home = Home(slots_[j].a, slots_[j].b);
    // An entry whose home lies cyclically after the hole must stay put. With the hole at 5 and an
    // entry at 7, home 6 stays while home 4 moves back.
    const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (between) continue;
    slots_[i] = slots_[j];
    i = j;
  }
  slots_[i] = Slot{};
}

void PairTable::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  size_ = 0;
  for (const Slot& s : old)
    if (s.a != 0) Insert(s.a, s.b, s.value);
}

}  // namespace engine::physics
