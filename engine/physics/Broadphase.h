#pragma once
// Broadphase: a uniform grid over the ground plane (x/z), hashed into a fixed table of buckets so the
// road can run as far as it likes. Ids are inserted with their bounds and found again by any bounds
// that share a cell; a query may visit an id more than once (callers deduplicate), and ids whose
// bounds span too many cells live in one list that every query visits.
//
// The grid holds no ownership: the world inserts an id with its bounds, moves it when its bounds change
// (only the cells it leaves and enters are touched) and removes it from the cells it was filed under.
// A bucket is a chain of fixed-size chunks from one shared pool: an emptied chunk goes back to the
// pool, so allocation settles once the pool has grown to the most ids the grid held at once, however
// the crowd moves from cell to cell.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Geometry.h"

namespace engine::physics {

class Broadphase {
 public:
  explicit Broadphase(float cellSize = 4.f, std::uint32_t bucketCount = 4096);

  void Clear();
  void Insert(std::uint32_t id, const Aabb& bounds);
  // An id is removed and moved from the cells it was filed under.
  void Remove(std::uint32_t id);
  void Move(std::uint32_t id, const Aabb& to);

  // The cells a box covers; grids of one cell size share it, so a query over several grids works
  // it out once.
  struct CellRange {
    std::int64_t x0, z0, x1, z1;
    std::uint64_t Count() const { return static_cast<std::uint64_t>((x1 - x0 + 1) * (z1 - z0 + 1)); }
    bool operator==(const CellRange&) const = default;
  };
  CellRange Cells(const Aabb& b) const;

  template <typename Visit>
  void Query(const Aabb& bounds, Visit&& visit) const {
    Query(Cells(bounds), visit);
  }
  template <typename Visit>
  void Query(const CellRange& r, Visit&& visit) const {
    for (std::uint32_t id : oversized_) visit(id);
    if (r.Count() >= used_.size()) {
      // Cheaper to look at every filled bucket than at every cell of a huge query.
      for (std::uint32_t b : used_) VisitBucket(b, visit);
      return;
    }
    for (std::int64_t x = r.x0; x <= r.x1; ++x)
      for (std::int64_t z = r.z0; z <= r.z1; ++z) VisitBucket(Bucket(x, z), visit);
  }

  float CellSize() const { return cellSize_; }

 private:
  static constexpr std::uint32_t kUnused = 0xFFFFFFFFu;
  // The cell's bucket: the table has a power-of-two size, so the hash is masked, not divided.
  std::uint32_t Bucket(std::int64_t x, std::int64_t z) const {
    const auto h = static_cast<std::uint64_t>(x) * 73856093u ^ static_cast<std::uint64_t>(z) * 19349663u;
    return static_cast<std::uint32_t>(h & bucketMask_);
  }

  static constexpr std::uint32_t kNoChunk = 0xFFFFFFFFu;
  static constexpr int kChunkIds = 15;  // a chunk is 64 bytes
  struct Chunk {
    std::uint32_t ids[kChunkIds];
    std::uint32_t next;
  };
  // A bucket's ids in the order they were filed: `count` of them over the chain first..last.
  struct BucketChain {
    std::uint32_t first = kNoChunk, last = kNoChunk, count = 0;
  };
  template <typename Visit>
  void VisitBucket(std::uint32_t b, Visit& visit) const {
    std::uint32_t left = buckets_[b].count;
    for (std::uint32_t c = buckets_[b].first; left > 0; c = chunks_[c].next) {
      const std::uint32_t n = left < kChunkIds ? left : kChunkIds;
      for (std::uint32_t i = 0; i < n; ++i) visit(chunks_[c].ids[i]);
      left -= n;
    }
  }
  std::uint32_t TakeChunk();
  void Append(std::uint32_t b, std::uint32_t id);
  bool Erase(std::uint32_t b, std::uint32_t id);  // false when the bucket does not hold it

  float cellSize_;
  float invCell_;
  std::uint32_t bucketMask_;
  std::vector<BucketChain> buckets_;
  std::vector<Chunk> chunks_;
  std::uint32_t freeChunk_ = kNoChunk;  // the pool's spare chunks, linked through `next`
  std::vector<std::uint32_t> used_;  // buckets holding something, to clear and to scan
  std::vector<std::uint32_t> usedSlot_;  // per bucket: its place in used_, or kUnused
  std::vector<std::uint32_t> oversized_;
  std::vector<CellRange> filed_;  // per id: the cells it is filed under, or kNotFiled
  static constexpr CellRange kNotFiled{1, 1, 0, 0};
  bool Filed(std::uint32_t id) const { return id < filed_.size() && filed_[id].x0 <= filed_[id].x1; }
  void File(std::uint32_t id, const CellRange& r);
  void Unfile(std::uint32_t id, const CellRange& r);
};

}  // namespace engine::physics
