#include "engine/physics/Broadphase.h"

#include <algorithm>
#include <bit>

namespace engine::physics {
namespace {

// Bounds that cover more cells than this are cheaper to test every time than to file everywhere.
constexpr std::uint64_t kMaxCellsPerId = 64;
// Chunks the pool starts with, so that a scene's first moves do not allocate.
constexpr std::size_t kChunkRoom = 1024;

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
  chunks_.reserve(kChunkRoom);
  used_.reserve(bucketCount);
}

void Broadphase::Clear() {
  for (std::uint32_t b : used_) {
    buckets_[b] = BucketChain{};
    usedSlot_[b] = kUnused;
  }
  chunks_.clear();
  freeChunk_ = kNoChunk;
  used_.clear();
  oversized_.clear();
  filed_.clear();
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
}

void Broadphase::Remove(std::uint32_t id) {
  if (!Filed(id)) return;
  Unfile(id, filed_[id]);
  filed_[id] = kNotFiled;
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
      BucketChain& bucket = buckets_[b];
      if (bucket.count == 0) {
        usedSlot_[b] = static_cast<std::uint32_t>(used_.size());
        used_.push_back(b);
      }
      // Neighbouring cells of one id may hash together: keep a single copy per bucket.
      const bool last = bucket.count > 0 && chunks_[bucket.last].ids[(bucket.count - 1) % kChunkIds] == id;
      if (!last) Append(b, id);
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
      if (!Erase(b, id)) continue;  // a cell hashed to a bucket already visited
      if (buckets_[b].count != 0) continue;
      // The used list's order does not matter: move its last entry into the hole.
      const std::uint32_t slot = usedSlot_[b];
      used_[slot] = used_.back();
      usedSlot_[used_[slot]] = slot;
      used_.pop_back();
      usedSlot_[b] = kUnused;
    }
}

std::uint32_t Broadphase::TakeChunk() {
  if (freeChunk_ != kNoChunk) {
    const std::uint32_t c = freeChunk_;
    freeChunk_ = chunks_[c].next;
    chunks_[c].next = kNoChunk;
    return c;
  }
  chunks_.push_back(Chunk{{}, kNoChunk});
  return static_cast<std::uint32_t>(chunks_.size() - 1);
}

void Broadphase::Append(std::uint32_t b, std::uint32_t id) {
  const std::uint32_t at = buckets_[b].count % kChunkIds;
  if (at == 0) {  // the last chunk is full, or there is none
    const std::uint32_t c = TakeChunk();
    BucketChain& bucket = buckets_[b];
    if (bucket.count == 0)
      bucket.first = c;
    else
      chunks_[bucket.last].next = c;
    bucket.last = c;
  }
  BucketChain& bucket = buckets_[b];
  chunks_[bucket.last].ids[at] = id;
  ++bucket.count;
}

bool Broadphase::Erase(std::uint32_t b, std::uint32_t id) {
  BucketChain& bucket = buckets_[b];
  // Find it, then close the gap by moving every later id one place down: the others keep their
  // order (queries visit in filing order).
  std::uint32_t chunk = bucket.first, index = 0;
  for (std::uint32_t seen = 0; seen < bucket.count; ++seen) {
    if (chunks_[chunk].ids[index] == id) {
      for (std::uint32_t k = seen + 1; k < bucket.count; ++k) {
        std::uint32_t nextChunk = chunk, nextIndex = index + 1;
        if (nextIndex == kChunkIds) {
          nextChunk = chunks_[chunk].next;
          nextIndex = 0;
        }
        chunks_[chunk].ids[index] = chunks_[nextChunk].ids[nextIndex];
        chunk = nextChunk;
        index = nextIndex;
      }
      --bucket.count;
      // A last chunk left empty goes back to the pool.
      if (bucket.count % kChunkIds == 0) {
        const std::uint32_t freed = bucket.last;
        if (bucket.count == 0) {
          bucket.first = bucket.last = kNoChunk;
        } else {
          std::uint32_t c = bucket.first;
          while (chunks_[c].next != freed) c = chunks_[c].next;
          chunks_[c].next = kNoChunk;
          bucket.last = c;
        }
        chunks_[freed].next = freeChunk_;
        freeChunk_ = freed;
      }
      return true;
    }
    if (++index == kChunkIds) {
      chunk = chunks_[chunk].next;
      index = 0;
    }
  }
  return false;
}

}  // namespace engine::physics
