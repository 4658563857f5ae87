#pragma once
// BlendedBatches: groups the blended draws of a frame, given back to front, into as few calls as keep
// the picture. A draw joins the latest batch it can share a call with, unless a batch after that one
// covers part of the same screen rectangle: blending is not commutative, so where two draws cover
// the same pixels the nearer one must come later. Draws that cover no common pixels may go in any
// order. Inside a batch the draws keep their back-to-front order.
//
// Use per frame: Clear, Add each draw in order (its screen rectangle, a tag, and whether it can share
// a call with a batch given the batch's first draw and tag), Finish, then Draws(b) for b <
// BatchCount(). A batch's tag is the first nonzero tag of its draws (0: a draw that fits any batch,
// such as an untextured one; the caller decides in canJoin). Buffers are kept between frames, so a
// steady frame allocates nothing.
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A rectangle in normalised device coordinates (-1..1). A point behind the camera makes it the
// whole screen (its projection cannot bound what the draw covers).
struct ScreenRect {
  glm::vec2 min{FLT_MAX}, max{-FLT_MAX};
  void Include(const glm::mat4& viewProjection, const glm::vec3& world);
  // With `margin` (device units) around each, for the rounding of the GPU's own projection.
  bool Overlaps(const ScreenRect& other, const glm::vec2& margin) const {
    return min.x <= other.max.x + margin.x && other.min.x <= max.x + margin.x && min.y <= other.max.y + margin.y &&
           other.min.y <= max.y + margin.y;
  }
  void Merge(const ScreenRect& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
  }
};

class BlendedBatches {
 public:
  // How many batches back a draw looks for one to join (bounds the work on a crowded frame).
  static constexpr std::size_t kLookBack = 48;

  // `margin`: the pixel slack in device units.
  void Clear(const glm::vec2& margin);
  // Adds the next draw; canJoin(firstDraw, batchTag) tells whether it can share a call with the
  // batch whose first draw has that index. Returns the draw's index.
  template <typename CanJoin>
  std::uint32_t Add(const ScreenRect& rect, std::uint64_t tag, CanJoin canJoin);
  void Finish();

  std::size_t BatchCount() const { return batches_.size(); }
  // The draws of batch `b`, back to front.
  std::span<const std::uint32_t> Draws(std::size_t b) const {
    return {order_.data() + batches_[b].offset, batches_[b].count};
  }
  std::uint64_t Tag(std::size_t b) const { return batches_[b].tag; }

 private:
  struct Batch {
    std::uint32_t first;
    std::uint64_t tag;
    ScreenRect rect;  // of all its draws
    std::uint32_t count, offset;
  };
  std::vector<Batch> batches_;
  std::vector<std::uint32_t> batchOf_, order_;
  glm::vec2 margin_{0.f};
};

template <typename CanJoin>
std::uint32_t BlendedBatches::Add(const ScreenRect& rect, std::uint64_t tag, CanJoin canJoin) {
  const auto draw = static_cast<std::uint32_t>(batchOf_.size());
  const std::size_t stop = batches_.size() > kLookBack ? batches_.size() - kLookBack : 0;
  std::size_t target = batches_.size();
  for (std::size_t b = batches_.size(); b-- > stop;) {
    if (canJoin(batches_[b].first, batches_[b].tag)) {
      target = b;
      break;
    }
    if (batches_[b].rect.Overlaps(rect, margin_)) break;  // this draw must come after that batch
  }
  if (target == batches_.size()) batches_.push_back({draw, 0, ScreenRect{}, 0, 0});
  Batch& batch = batches_[target];
  if (batch.tag == 0) batch.tag = tag;
  batch.rect.Merge(rect);
  ++batch.count;
  batchOf_.push_back(static_cast<std::uint32_t>(target));
  return draw;
}

}  // namespace engine
