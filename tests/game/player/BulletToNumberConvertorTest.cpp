/*
 * Checks how a projectile's value turns into a row of digit meshes led by a plus sign, and how the
 * pools behind those meshes fill, lend, grow and take back. Build sets the mode, supplies plain
 * boxes of known width as templates and initialises the convertor; a test then launches
 * projectiles, converts them and reads the row from the projectile's children. Killing a
 * projectile sends its meshes back to the convertor.
 */
#include "game/player/BulletToNumberConvertor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshShapes.h"
#include "game/core/config/GameConfigs.h"
#include "tests/game/GameFixture.h"
#include "tests/game/player/WeaponTestSupport.h"

using namespace weapon_testing;

namespace {

class BulletToNumberConvertorTest : public game_testing::TunedGameFixture {
 protected:
  // The mode has to be set before Initialize: with it off the pools stay empty. The ten digit
  // templates are identical, so the indices read by the tests come from the convertor.
  void Build(bool numberMode) {
    game::GameConfigs::Instance().ProjectileDeflectAsNumberModel = numberMode;
    convertor = scene.CreateObject("numbers")->AddComponent<game::BulletToNumberConvertor>();
    for (int d = 0; d < 10; ++d) convertor->digits.push_back(DigitTemplate(0.2f));
    convertor->plusSymbolTemplate = DigitTemplate(0.4f);
    convertor->Initialize();
  }
  static engine::Template<game::Digit> DigitTemplate(float width) {
    return {"digit", [width](engine::Scene& s, engine::SceneObject* parent) {
              auto* o = s.CreateObject("digit", parent);
              auto* d = o->AddComponent<game::Digit>();
              d->meshRenderer = o->AddComponent<engine::MeshRenderer>();
              d->meshRenderer->SetMesh(engine::Mesh::Create(engine::MakeBox(engine::vec3(width, 0.3f, 0.05f))));
              return d;
            }};
  }
  // The digits on a projectile, left to right.
  static std::vector<game::Digit*> Row(game::Projectile& p) {
    auto row = p.GetComponentsInChildren<game::Digit>();
    // Child order need not match the layout, so the row is sorted by world x.
    std::sort(row.begin(), row.end(), [](game::Digit* a, game::Digit* b) {
      return a->transform().Position().x < b->transform().Position().x;
    });
    return row;
  }
  game::BulletToNumberConvertor* convertor = nullptr;
};

TEST_F(BulletToNumberConvertorTest, ShowsThePlusSignThenTheDigits) {
  Build(true);
  EXPECT_EQ(convertor->PoolSize(0), 20u);
  EXPECT_EQ(convertor->PoolSize(game::BulletToNumberConvertor::kPlusKey), 20u);
  struct Case {
    float value;
    std::vector<int> keys;
  };
  // The fraction is dropped, not rounded: 120.9 shows 1, 2, 0. Zero still gets one digit, and -1
  // is the plus sign's index.
  const Case cases[] = {{0.f, {-1, 0}}, {120.9f, {-1, 1, 2, 0}}, {7.f, {-1, 7}}};
  for (const Case& c : cases) {
    auto* p = LaunchProjectile(engine::vec3(3.f, 1.f, 2.f), engine::vec3(0, 0, 1), 0.f, 100.f, true, c.value);
    convertor->ConvertProjectileToNumber(*p);
    const auto row = Row(*p);
    ASSERT_EQ(row.size(), c.keys.size());
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i]->Index(), c.keys[i]);
    // Centred on the projectile by width; the gaps push the row (k - 1) x 0.1 to the right.
    const float width = 0.4f + 0.2f * static_cast<float>(row.size() - 1);
    // For value 0 the width is 0.4 + 0.2 = 0.6, so the plus sign is centred at 3 - 0.3 + 0.2 = 2.9
    // and the digit's right edge lies at 3 + 0.3 + 0.1 = 3.4.
    EXPECT_NEAR(row.front()->transform().Position().x, 3.f - width / 2.f + 0.2f, 1e-4f);
    EXPECT_NEAR(row.back()->transform().Position().x + 0.1f,
                3.f + width / 2.f + 0.1f * static_cast<float>(row.size() - 1), 1e-4f);
    EXPECT_TRUE(convertor->IsShowingDigits(*p));
    p->Kill();
    EXPECT_FALSE(convertor->IsShowingDigits(*p));
    EXPECT_TRUE(Row(*p).empty());
  }
  // Every mesh came back inactive under the convertor.
  for (auto* d : convertor->GetComponentsInChildren<game::Digit>(true)) {
    EXPECT_FALSE(d->sceneObject().ActiveSelf());
    EXPECT_EQ(d->transform().LocalPosition(), engine::vec3(0.f));
  }
}

TEST_F(BulletToNumberConvertorTest, PoolsGrowWhenEveryMeshIsInUse) {
  Build(true);
  // No projectile is killed here, so the 21 conversions hold 21 meshes of each key against a
  // starting pool of 20.
  for (int i = 0; i < 21; ++i) {
    auto* p = LaunchProjectile(engine::vec3(0.f), engine::vec3(0, 0, 1), 0.f, 100.f, true, 5.f);
    convertor->ConvertProjectileToNumber(*p);
    EXPECT_EQ(Row(*p).size(), 2u);
  }
  // The 21st conversion found every mesh of its keys in use: one more for it and half the pool
  // besides, so the next conversions make none.
  EXPECT_EQ(convertor->PoolSize(5), 31u);
  EXPECT_EQ(convertor->PoolSize(game::BulletToNumberConvertor::kPlusKey), 31u);
  auto* next = LaunchProjectile(engine::vec3(0.f), engine::vec3(0, 0, 1), 0.f, 100.f, true, 5.f);
  convertor->ConvertProjectileToNumber(*next);
  EXPECT_EQ(Row(*next).size(), 2u);
  EXPECT_EQ(convertor->PoolSize(5), 31u);
}

// With the mode off the convertor still counts as initialised, but converting is a no-op.
TEST_F(BulletToNumberConvertorTest, NumberModeOffChangesNothing) {
  Build(false);
  EXPECT_TRUE(convertor->IsInitialized());
  auto* p = LaunchProjectile(engine::vec3(0.f), engine::vec3(0, 0, 1), 0.f, 100.f, true, 5.f);
  convertor->ConvertProjectileToNumber(*p);
  EXPECT_TRUE(Row(*p).empty());
  EXPECT_EQ(convertor->PoolSize(0), 0u);
}

}  // namespace
