/*
 * Gives render tests one offscreen platform per process and reads their frames back as pixels. The
 * platform is opened by the first call that needs it, reused by later scenes and closed by a
 * GoogleTest environment after the last test. A test steps its scene, takes the image and compares
 * single pixels within a tolerance.
 */
#include "tests/gl_support/GlTestSupport.h"

#include <cmath>
#include <memory>

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

// Mesa's GL driver keeps allocations that the leak checker cannot be told about by name; the test
// environment's ASAN_OPTIONS do not reach every test, so the binary says it itself.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace render_test {
namespace {

std::unique_ptr<engine::SdlPlatform>& Slot() {
  static std::unique_ptr<engine::SdlPlatform> platform;
  return platform;
}

// Closes the context before static destruction, while SDL is still there.
class CloseAtEnd : public ::testing::Environment {
 public:
  void TearDown() override { Slot().reset(); }
};
// Registered during static initialisation, before main runs the tests; GoogleTest takes ownership
// of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const g_closer = ::testing::AddGlobalTestEnvironment(new CloseAtEnd);

}  // namespace

engine::SdlPlatform& Platform() {
  auto& platform = Slot();
  if (!platform) {
    platform = std::make_unique<engine::SdlPlatform>(engine::RunMode::Offscreen);
    engine::AppOptions options;
    options.mode = engine::RunMode::Offscreen;
    const std::string error = platform->Open(options);
    if (!error.empty()) ADD_FAILURE() << "offscreen platform: " << error;
  }
  return *platform;
}

GlSceneTest::GlSceneTest() {
  // The platform must be open before the render system is created, so this call comes first.
  Platform();
  scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
}

engine::ImageRGBA GlSceneTest::Frame() {
  Step(1);
  // The image is read before Present, which moves on to the next frame.
  engine::ImageRGBA image = Platform().CaptureFrame();
  Platform().Present();
  return image;
}

glm::vec3 PixelColor(const engine::ImageRGBA& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return glm::vec3(p[0], p[1], p[2]) / 255.f;
}

::testing::AssertionResult ColorNear(const engine::ImageRGBA& image, int x, int y, const glm::vec3& expected,
                                     float tolerance) {
  // PixelColor does no range check of its own, so this test must come before it.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height)
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is outside the image";
  const glm::vec3 c = PixelColor(image, x, y);
  // Alpha is not compared. With the default tolerance of 0.03, a channel may be 7 steps of 255 off
  // (0.027) but not 8 (0.031).
  for (int i = 0; i < 3; ++i)
    if (std::abs(c[i] - expected[i]) > tolerance)
      return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << c.r << ", " << c.g << ", "
                                           << c.b << "), expected (" << expected.r << ", " << expected.g << ", "
                                           << expected.b << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace render_test
