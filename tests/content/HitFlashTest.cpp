#include "content/templates/HitFlash.h"

#include <gtest/gtest.h>

#include "content/templates/TemplateShapes.h"
#include "engine/scene/SceneObject.h"
#include "game/elements/HealthSystem.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::property::kColor;

class HitFlashTest : public testing_support::SceneFixture {};

// A hit whitens the solid parts for a moment and then gives each its own colour back; a see-through
// part (a shadow) is left as it is.
TEST_F(HitFlashTest, AHitFlashesTheSolidPartsWhiteAndPutsThemBack) {
  engine::SceneObject* root = scene.CreateObject("Target");
  auto* health = root->AddComponent<game::HealthSystem>();
  health->Initialize(10.f);
  root->AddComponent<content::HitFlash>();
  auto* body = content::AddPart(scene, root, engine::Shape::Box, {}, glm::vec3(1.f), {0.2f, 0.4f, 0.9f, 1.f})
                   ->GetComponent<engine::MeshRenderer>();
  engine::MaterialPropertyBlock tint;
  tint.SetColor(kColor, {1.f, 0.f, 0.f, 1.f});
  body->SetPropertyBlock(tint);
  auto* shadow = content::AddPart(scene, root, engine::Shape::Cylinder, {}, glm::vec3(1.f), {0.f, 0.f, 0.f, 0.3f},
                                  engine::ShaderKind::Transparent)
                     ->GetComponent<engine::MeshRenderer>();
  Step(1);
  health->TakeDamage(1.f);
  EXPECT_EQ(body->PropertyBlock().GetColor(kColor), glm::vec4(1.f));
  EXPECT_FALSE(shadow->HasPropertyBlock());
  Step(3);
  health->TakeDamage(1.f);  // a second hit while white keeps the flash going, and the saved colour
  Step(3);
  EXPECT_EQ(body->PropertyBlock().GetColor(kColor), glm::vec4(1.f));
  Step(3);
  EXPECT_EQ(body->PropertyBlock().GetColor(kColor), glm::vec4(1.f, 0.f, 0.f, 1.f));
}

}  // namespace
