#include "engine/physics/Broadphase.h"

#include <algorithm>
#include <bit>

namespace engine::physics {
namespace {

// Bounds that cover more cells than this are cheaper to test every time than to file everywhere.
constexpr std::uint64_t kMaxCellsPerId = 64;
// Room every bucket starts with, so that a scene's first moves do not allocate.
constexpr std::size_t kBucketRoom = 8;

std::int64_t CellOf(float v, float inv) {
  // Clamped so that absurd coordinates (NaN included) cannot break the integer conversion.
  float c = v * inv;
  if (!(c >= -1e9f)) c = -1e9f;
  if (!(c <= 1e9f)) c = 1e9f;
  // floor without the library call: truncate, then step down for negative fractions.
  const auto t = static_cast<std::int64_t>(c);
  return t - (static_cast<float>(t) > c ? 1 : 0);
}

}  // namespace

Broadphase::Broadphase(float cellSize, std::uint32_t bucketCount)
    : cellSize_(cellSize),
      invCell_(1.f / cellSize),
      bucketMask_(std::bit_ceil(std::max(bucketCount, 1u)) - 1),
      buckets_(bucketMask_ + 1),
      usedSlot_(bucketMask_ + 1, kUnused) {
  for (auto& bucket : buckets_) bucket.reserve(kBucketRoom);
  used_.reserve(bucketCount);
}

void Broadphase::Clear() {
  for (std::uint32_t b : used_) {
    buckets_[b].clear();
    usedSlot_[b] = kUnused;
  }
  used_.clear();
  oversized_.clear();
  filed_.clear();
  count_ = 0;
}

Broadphase::CellRange Broadphase::Cells(const Aabb& b) const {
  return {CellOf(b.min.x, invCell_), CellOf(b.min.z, invCell_), CellOf(b.max.x, invCell_), CellOf(b.max.z, invCell_)};
}


void Broadphase::Insert(std::uint32_t id, const Aabb& bounds) {
  const CellRange r = Cells(bounds);
  if (id >= filed_.size()) filed_.resize(id + 1, kNotFiled);
  if (Filed(id)) Remove(id);  // filed again: from where it is now
  filed_[id] = r;
  File(id, r);
  ++count_;
}

void Broadphase::Remove(std::uint32_t id) {
  if (!Filed(id)) return;
  Unfile(id, filed_[id]);
  filed_[id] = kNotFiled;
  --count_;
}

void Broadphase::Move(std::uint32_t id, const Aabb& to) {
  if (!Filed(id)) return;
  const CellRange r = Cells(to);
  if (r == filed_[id]) return;  // same cells, same buckets
  Unfile(id, filed_[id]);
  filed_[id] = r;
  File(id, r);
}

void Broadphase::File(std::uint32_t id, const CellRange& r) {
  if (r.Count() > kMaxCellsPerId) {
    oversized_.push_back(id);
    return;
  }
  for (std::int64_t x = r.x0; x <= r.x1; ++x)
    for (std::int64_t z = r.z0; z <= r.z1; ++z) {
      const std::uint32_t b = Bucket(x, z);
      auto& bucket = buckets_[b];
      if (bucket.empty()) {
        usedSlot_[b] = static_cast<std::uint32_t>(used_.size());
        used_.push_back(b);
      }
      // Neighbouring cells of one id may hash together: keep a single copy per bucket.
      if (bucket.empty() || bucket.back() != id) bucket.push_back(id);
    }
}

void Broadphase::Unfile(std::uint32_t id, const CellRange& r) {
  if (r.Count() > kMaxCellsPerId) {
    if (auto it = std::find(oversized_.begin(), oversized_.end(), id); it != oversized_.end()) oversized_.erase(it);
    return;
  }
  for (std::int64_t x = r.x0; x <= r.x1; ++x)
    for (std::int64_t z = r.z0; z <= r.z1; ++z) {
      const std::uint32_t b = Bucket(x, z);
      auto& bucket = buckets_[b];
      const auto it = std::find(bucket.begin(), bucket.end(), id);
      if (it == bucket.end()) continue;  // a cell hashed to a bucket already visited
      bucket.erase(it);  // erase, not swap: the others keep their order
      if (!bucket.empty()) continue;
      // The used list's order does not matter: move its last entry into the hole.
      const std::uint32_t slot = usedSlot_[b];
      used_[slot] = used_.back();
      usedSlot_[used_[slot]] = slot;
      used_.pop_back();
      usedSlot_[b] = kUnused;
    }
}

}  // namespace engine::physics
