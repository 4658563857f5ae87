// The gate look drawn offscreen at phone size (540x960), as a runner sees it from a few metres back:
// the panel in its stat's colour and the operation's number in large letters across it.
#include <gtest/gtest.h>

#include "content/templates/MathGates.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameConfigs.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using render_test::PixelColor;

class MathGateLook : public render_test::GlSceneTest {
 protected:
  MathGateLook() {
    game::GameConfigs configs;
    configs.MathGatePowerBodyMaterial =
        engine::Material::Create(engine::ShaderKind::Transparent, {0.93f, 0.27f, 0.25f, 0.55f});
    game::GameConfigs::InstallCopy(configs);
    camera = scene.CreateObject("Camera");
    camera->AddComponent<engine::Camera>();
  }
  ~MathGateLook() override {
    scene.DestroyAll();
    game::GameConfigs::ClearInstance();
  }

  // Level with the number, or from above and behind as the game's camera follows the runner (the
  // number must stay on top of what lies behind it from either side).
  void View(bool fromAbove) {
    const glm::vec3 eye = fromAbove ? glm::vec3(0.f, 7.f, -9.f) : glm::vec3(0.f, 1.6f, -6.f);
    camera->transform().SetPositionAndRotation(eye, engine::LookRotation(glm::vec3(0.f, 1.6f, 0.f) - eye));
  }

  engine::SceneObject* camera = nullptr;

  // Near-white pixels (the letters) in the middle band of the frame, where the number stands.
  static int LetterPixels(const engine::ImageRGBA& frame) {
    int count = 0;
    for (int y = 300; y < 620; ++y)
      for (int x = 60; x < 480; ++x) {
        const glm::vec3 c = PixelColor(frame, x, y);
        count += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
      }
    return count;
  }
};

TEST_F(MathGateLook, APowerGateShowsItsNumberOnARedPanel) {
  game::MathGate* gate = engine::Spawn(
      content::MathGateTemplate({{"PowerMathGateType", game::MathGateSub::MathOperation::Add, 7.f, false}}, {}, 4.f),
      nullptr);
  gate->Initialize();
  game::MathGateSub* sub = gate->MathGateSubs.front();
  engine::Text3D* number = nullptr;
  for (engine::Text3D* t : sub->operationTexts)
    if (t->sceneObject().ActiveInHierarchy()) number = t;
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text, "+7");

  View(false);
  const engine::ImageRGBA withNumber = Frame();
  // The panel beside the letters is red, not sky.
  int red = 0;
  for (int y = 250; y < 700; y += 5)
    for (int x = 100; x < 440; x += 5) {
      const glm::vec3 c = PixelColor(withNumber, x, y);
      red += c.r > c.g + 0.25f && c.r > c.b + 0.25f;
    }
  EXPECT_GT(red, 300);
  int letters[2] = {LetterPixels(withNumber), 0};
  View(true);
  letters[1] = LetterPixels(Frame());

  // The same gate without its texts: the letters were the number (and the title).
  for (engine::Text3D* t : sub->operationTexts) t->text.clear();
  for (engine::Text3D* t : sub->titleTexts) t->text.clear();
  for (bool fromAbove : {false, true}) {
    SCOPED_TRACE(fromAbove ? "from above" : "level");
    View(fromAbove);
    const int without = LetterPixels(Frame());
    // Large at phone size, and from above not dimmed by the band behind it (drawn over it, that
    // band halves the count).
    EXPECT_GT(letters[fromAbove], fromAbove ? 2200 : 5000);
    EXPECT_GT(letters[fromAbove], without + 1000);
  }
}

}  // namespace
