// The gate look drawn offscreen at phone size (540x960), as a runner sees it from a few metres back:
// the panel in its stat's colour (the shipped tuning's) and the operation's number in large letters
// across it.
#include <gtest/gtest.h>

#include "content/load/GameConfigsFile.h"
#include "content/templates/MathGates.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using render_test::PixelColor;

class MathGateLook : public render_test::GlSceneTest {
 protected:
  MathGateLook() {
    content::ConfigProblems problems(content::GameConfigsPath());
    game::GameConfigs::InstallCopy(*content::ReadGameConfigs(content::GameConfigsPath(), problems));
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

  // A one-sub gate of `type` at the origin, initialised.
  static game::MathGate* Gate(const char* type, game::MathGateSub::MathOperation operation) {
    game::MathGate* gate = engine::Spawn(content::MathGateTemplate({{type, operation, 7.f, false}}, {}, 4.f), nullptr);
    gate->Initialize();
    return gate;
  }

  // The mean colour of the panel's strip below the number's band (the frame and texts stay clear).
  static glm::vec3 PanelColor(const engine::ImageRGBA& frame) {
    glm::vec3 sum(0.f);
    int n = 0;
    for (int y = 600; y < 660; y += 2)
      for (int x = 170; x < 370; x += 2, ++n) sum += PixelColor(frame, x, y);
    return sum / static_cast<float>(n);
  }
  static bool Reddish(const glm::vec3& c) { return c.r > c.g + 0.2f && c.r > c.b + 0.2f; }
};

// A gain and a loss must not look alike: a harmful gate's panel is red, and no stat's gaining panel
// is anywhere near it.
TEST_F(MathGateLook, EveryGateTypeTellsAGainFromALossByItsPanel) {
  using Op = game::MathGateSub::MathOperation;
  View(false);
  for (const char* type : {"PowerMathGateType", "RateMathGateType", "RangeMathGateType", "GenericMathGateType"}) {
    SCOPED_TRACE(type);
    game::MathGate* gain = Gate(type, Op::Add);
    const glm::vec3 gainColor = PanelColor(Frame());
    scene.DestroyNow(&gain->sceneObject());
    game::MathGate* loss = Gate(type, Op::Substract);
    const glm::vec3 lossColor = PanelColor(Frame());
    scene.DestroyNow(&loss->sceneObject());
    EXPECT_TRUE(Reddish(lossColor)) << lossColor.r << " " << lossColor.g << " " << lossColor.b;
    EXPECT_FALSE(Reddish(gainColor)) << gainColor.r << " " << gainColor.g << " " << gainColor.b;
    EXPECT_GT(glm::length(gainColor - lossColor), 0.25f);
  }
}

TEST_F(MathGateLook, APowerGateShowsItsNumberInLargeLetters) {
  game::MathGate* gate = Gate("PowerMathGateType", game::MathGateSub::MathOperation::Add);
  game::MathGateSub* sub = gate->MathGateSubs.front();
  engine::Text3D* number = nullptr;
  for (engine::Text3D* t : sub->operationTexts)
    if (t->sceneObject().ActiveInHierarchy()) number = t;
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text, "+7");

  View(false);
  int letters[2] = {LetterPixels(Frame()), 0};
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
