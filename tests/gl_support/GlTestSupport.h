#pragma once
// Offscreen GL for render tests: one offscreen platform per test process (opening a context costs
// far more than a test), scenes drawn through it and read back as images.
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/app/SdlPlatform.h"
#include "engine/render/ImageRGBA.h"
#include "tests/support/SceneFixture.h"

namespace render_test {

// The shared offscreen platform at 540x960 (opened on first use; the test fails if it cannot).
engine::SdlPlatform& Platform();

// A scene with the render system, drawn offscreen.
class GlSceneTest : public testing_support::SceneFixture {
 protected:
  GlSceneTest();
  // Steps one frame and returns the composed frame; the next frame is begun afterwards.
  engine::ImageRGBA Frame();
};

glm::vec3 PixelColor(const engine::ImageRGBA& image, int x, int y);  // 0..1
// Within `tolerance` per channel (0..1 units).
::testing::AssertionResult ColorNear(const engine::ImageRGBA& image, int x, int y, const glm::vec3& expected,
                                     float tolerance = 0.03f);

}  // namespace render_test
