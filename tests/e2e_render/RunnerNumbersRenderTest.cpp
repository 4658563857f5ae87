// The runner's numbers drawn offscreen from the chase view (540x960): the deflect count and damage
// over its head stay readable while a gate's number passes behind them, and the numbers of the
// queued swords stand on the road beside their swords, not on the blades.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "content/templates/MainPlayer.h"
#include "content/templates/MathGates.h"
#include "content/templates/Swords.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/swords/SwordManager.h"
#include "game/gates/MathGate.h"
#include "game/gates/MathGateSub.h"
#include "game/player/guns/GunDataVisual.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using glm::vec3;
using render_test::PixelColor;

class RunnerNumbersRender : public render_test::GlSceneTest {
 protected:
  RunnerNumbersRender() {
    game::GameConfigs::InstallCopy(game::GameConfigs{});
    // Where the runner stage's camera sits: 12 m back along the road, raised, tilted down 22 degrees.
    auto* cameraObject = scene.CreateObject("Camera");
    cameraObject->transform().SetPositionAndRotation(vec3(0.f, 7.5f, -11.1f), engine::Euler(22.f, 0.f, 0.f));
    camera = cameraObject->AddComponent<engine::Camera>();
  }
  ~RunnerNumbersRender() override {
    scene.DestroyAll();
    game::GameConfigs::ClearInstance();
  }

  static void Write(const engine::ImageRGBA& frame, const char* name) {
    if (const char* dir = std::getenv("DR_SHOT_DIR")) engine::WritePng(frame, std::string(dir) + "/" + name);
  }
  // Pixels inside the box of half size `half` around `centre` where the two frames differ visibly.
  static int Differing(const engine::ImageRGBA& a, const engine::ImageRGBA& b, const vec3& centre, int half,
                       const std::function<bool(int, int)>& also = nullptr) {
    int count = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
      for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
        if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
        if (glm::length(PixelColor(a, x, y) - PixelColor(b, x, y)) > 0.1f && (!also || also(x, y))) ++count;
      }
    return count;
  }

  engine::Camera* camera = nullptr;
};

TEST_F(RunnerNumbersRender, AGatesNumberPassingBehindTheRunnersNumbersLeavesThemAsTheyAre) {
  game::MainPlayerController* player = engine::Spawn(content::MainPlayerTemplate());
  player->humanoidVisual->SetActiveState(false);
  player->deflectCountText->text = "3";
  player->damageValueText->text = "12";
  const vec3 number = camera->WorldToScreenPoint(player->deflectCountText->transform().Position());

  // The gate stands where its number, seen from the camera, lies right behind the runner's.
  game::MathGate* gate = engine::Spawn(
      content::MathGateTemplate({{"PowerMathGateType", game::MathGateSub::MathOperation::Add, 88.f, false}}, {}, 4.f),
      nullptr);
  gate->Initialize();
  float best = 0.f, bestError = 1e9f;
  for (float z = 0.5f; z < 10.f; z += 0.05f) {
    const float error = std::abs(camera->WorldToScreenPoint(vec3(0.f, 1.6f, z)).y - number.y);
    if (error < bestError) best = z, bestError = error;
  }
  ASSERT_LT(bestError, 2.f);
  gate->transform().SetPosition(vec3(0.f, 0.f, best));

  Frame();
  const engine::ImageRGBA withGateNumber = Frame();
  Write(withGateNumber, "runner_numbers_over_gate.png");
  for (engine::Text3D* t : gate->MathGateSubs[0]->operationTexts) t->text.clear();
  const engine::ImageRGBA withoutGateNumber = Frame();
  player->deflectCountText->text.clear();
  const engine::ImageRGBA withoutOwnNumber = Frame();

  // The runner's number shows there, and the gate's letters behind it do not bleed into it.
  EXPECT_GT(Differing(withoutGateNumber, withoutOwnNumber, number, 30), 150);
  EXPECT_LT(Differing(withGateNumber, withoutGateNumber, number, 30), 10);
}

TEST_F(RunnerNumbersRender, QueuedSwordsShowTheirNumbersBesideThemOnTheRoad) {
  // Three swords waiting behind the runner, as the sword queue lays them out.
  std::vector<game::GunDataVisual*> swords;
  for (int k = 0; k < 3; ++k) {
    game::GunDataVisual* sword = engine::Spawn(content::SwordTemplates()[0]);
    sword->SetTargetWorldPosition(vec3(0.f, 1.f, -1.1f - 0.55f * static_cast<float>(k)), true);
    sword->transform().SetLocalRotation(game::SwordManager::INACTIVE_LOCAL_ROT());
    sword->transform().SetLocalScale(vec3(0.6f));
    sword->Initialize(0, 3);
    sword->SetBadgeDamageText(12);
    sword->SetActiveState(false);
    swords.push_back(sword);
  }
  Frame();
  const engine::ImageRGBA numbers = Frame();
  Write(numbers, "queued_sword_numbers.png");
  for (auto* sword : swords) {
    sword->badgeDeflectText->text.clear();
    sword->badgeDamageText->text.clear();
  }
  const engine::ImageRGBA noNumbers = Frame();
  for (auto* sword : swords) sword->sceneObject().SetActive(false);
  const engine::ImageRGBA empty = Frame();

  const vec3 at = camera->WorldToScreenPoint(swords[1]->transform().Position());
  const auto clear = [&](int x, int y) { return glm::length(PixelColor(noNumbers, x, y) - PixelColor(empty, x, y)) < 0.02f; };
  const int shown = Differing(numbers, noNumbers, at, 80);
  // Six numbers show (half of that while they lay on the blades), nearly all where no sword lies.
  EXPECT_GT(shown, 400);
  EXPECT_GT(Differing(numbers, noNumbers, at, 80, clear), shown * 19 / 20) << shown;
}

}  // namespace
