// Grouping of blended draws: draws covering no common pixels may share a batch across others; where
// they cover the same pixels the back-to-front order stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/BlendedBatches.h"

namespace {

struct Draw {
  char key;                 // draws of equal key can share a call
  float x0, y0, x1, y1;     // device units
  // Zero means untagged, which fits a batch of any tag.
  std::uint64_t tag = 0;
  bool behindCamera = false;
};

struct GroupingCase {
  const char* name;
  std::vector<Draw> draws;
  // "02" means that draws 0 and 2 share the batch. Indices are joined without a separator, so a
  // case should stay within ten draws to remain unambiguous.
  std::vector<std::string> batches;  // draw indices of each batch, in drawing order
  // Left empty, the tags of the batches are not compared.
  std::vector<std::uint64_t> tags = {};
};

// The identity matrix passes the corners through unchanged with w at 1. Setting its last element
// to -1 gives both corners a w of -1, which stands for points behind the camera.
engine::ScreenRect RectOf(const Draw& d) {
  engine::ScreenRect rect;
  glm::mat4 project(1.f);
  if (d.behindCamera) project[3][3] = -1.f;  // w below zero
  rect.Include(project, {d.x0, d.y0, 0.f});
  rect.Include(project, {d.x1, d.y1, 0.f});
  return rect;
}

class BlendedGrouping : public testing::TestWithParam<GroupingCase> {};

TEST_P(BlendedGrouping, KeepsTheOrderWhereDrawsCoverTheSamePixels) {
  const GroupingCase& c = GetParam();
  engine::BlendedBatches batches;
  for (int frame = 0; frame < 2; ++frame) {  // buffers kept from the last frame start clean
    // The slack is 0.01 on each axis. In the slack case one draw ends at x 0.1 and the next starts
    // at 0.105, so the gap of 0.005 still counts as covered.
    batches.Clear({0.01f, 0.01f});
    for (const Draw& d : c.draws)
      batches.Add(RectOf(d), d.tag, [&](std::uint32_t first, std::uint64_t tag) {
        // Decides whether a draw may join the batch that starts with draw first and carries tag.
        // For the tags 0, 5, 6, 0, draw 1 joins the untagged batch and makes it 5, draw 2 is
        // refused and opens batch 6, and draw 3 fits either but lands in the later one.
        return c.draws[first].key == d.key && (d.tag == 0 || tag == 0 || tag == d.tag);
      });
    batches.Finish();
    std::vector<std::string> got;
    std::vector<std::uint64_t> tags;
    for (std::size_t b = 0; b < batches.BatchCount(); ++b) {
      got.emplace_back();
      for (std::uint32_t draw : batches.Draws(b)) got.back() += std::to_string(draw);
      tags.push_back(batches.Tag(b));
    }
    EXPECT_EQ(got, c.batches) << c.name;
    if (!c.tags.empty()) {
      EXPECT_EQ(tags, c.tags) << c.name;
    }
  }
}

// Cases are named by index because their descriptions contain spaces and punctuation, which gtest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendedGrouping,
    testing::Values(
        GroupingCase{"apart on screen: a draw joins its kind across another",
                     {{'a', -1.f, -1.f, -0.6f, -0.6f}, {'b', 0.5f, 0.5f, 0.9f, 0.9f}, {'a', -0.5f, -0.5f, -0.2f, -0.2f}},
                     {"02", "1"}},
        GroupingCase{"covering the one between: it comes after it",
                     {{'a', 0.f, 0.f, 0.4f, 0.4f}, {'b', 0.3f, 0.3f, 0.7f, 0.7f}, {'a', 0.6f, 0.6f, 0.9f, 0.9f}},
                     {"0", "1", "2"}},
        GroupingCase{"covering its own batch is fine",
                     {{'a', 0.f, 0.f, 0.5f, 0.5f}, {'a', 0.2f, 0.2f, 0.7f, 0.7f}, {'b', 0.8f, 0.8f, 0.9f, 0.9f}},
                     {"01", "2"}},
        GroupingCase{"the slack around a draw counts as covered",
                     {{'a', 0.f, 0.f, 0.1f, 0.1f}, {'b', 0.105f, 0.f, 0.2f, 0.1f}, {'a', 0.f, 0.f, 0.1f, 0.1f}},
                     {"0", "1", "2"}},
        GroupingCase{"a point behind the camera covers the whole screen",
                     {{'a', -1.f, -1.f, -0.9f, -0.9f}, {'b', 0.8f, 0.8f, 0.9f, 0.9f, 0, true}, {'a', -0.8f, -0.8f, -0.7f, -0.7f}},
                     {"0", "1", "2"}},
        GroupingCase{"a batch keeps the first tag of its draws; untagged draws fit any",
                     {{'t', 0.f, 0.f, 0.1f, 0.1f, 0}, {'t', 0.2f, 0.f, 0.3f, 0.1f, 5}, {'t', 0.4f, 0.f, 0.5f, 0.1f, 6},
                      {'t', 0.6f, 0.f, 0.7f, 0.1f, 0}},
                     {"01", "23"},
                     {5, 6}}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
