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
    auto* camera = scene.CreateObject("Camera");
    camera->transform().SetPosition({0.f, 1.6f, -6.f});
    camera->AddComponent<engine::Camera>();
  }
  ~MathGateLook() override {
    scene.DestroyAll();
    game::GameConfigs::ClearInstance();
  }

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

  const engine::ImageRGBA withNumber = Frame();
  // The panel beside the letters is red, not sky.
  int red = 0;
  for (int y = 250; y < 700; y += 5)
    for (int x = 100; x < 440; x += 5) {
      const glm::vec3 c = PixelColor(withNumber, x, y);
      red += c.r > c.g + 0.25f && c.r > c.b + 0.25f;
    }
  EXPECT_GT(red, 300);
  const int letters = LetterPixels(withNumber);

  // The same gate without its text: the letters were the number.
  for (engine::Text3D* t : sub->operationTexts) t->text.clear();
  for (engine::Text3D* t : sub->titleTexts) t->text.clear();
  const int without = LetterPixels(Frame());
  EXPECT_GT(letters, 1500) << "the number should be large at phone size";
  EXPECT_GT(letters, without + 1000);
}

}  // namespace
