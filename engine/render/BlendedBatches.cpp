/*
 * Finish turns the batch numbers that Add recorded per draw into one index array by a counting
 * sort, so the draws of a batch lie side by side.
 */
#include "engine/render/BlendedBatches.h"

#include <glm/vec4.hpp>

namespace engine {

void ScreenRect::Include(const glm::mat4& viewProjection, const glm::vec3& world) {
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
  // Dividing by a zero or negative w would blow up or mirror the point; later Includes cannot
  // shrink the full rectangle.
  if (clip.w <= 1e-5f) {
    min = glm::vec2(-FLT_MAX);
    max = glm::vec2(FLT_MAX);
    return;
  }
  const glm::vec2 device = glm::vec2(clip) / clip.w;
  min = glm::min(min, device);
  max = glm::max(max, device);
}

void BlendedBatches::Clear(const glm::vec2& margin) {
  batches_.clear();
  batchOf_.clear();
  order_.clear();
  margin_ = margin;
}

void BlendedBatches::Finish() {
  // Draws sorted by batch, each batch in the order its draws came.
  std::uint32_t offset = 0;
  for (Batch& batch : batches_) {
    batch.offset = offset;
    offset += batch.count;
    // Restarts as a write cursor: batches of 2 and 3 draws get offsets 0 and 2, then count back up
    // to 2 and 3.
    batch.count = 0;
  }
  order_.resize(batchOf_.size());
  for (std::uint32_t draw = 0; draw < batchOf_.size(); ++draw) {
    Batch& batch = batches_[batchOf_[draw]];
    order_[batch.offset + batch.count++] = draw;
  }
}

}  // namespace engine
