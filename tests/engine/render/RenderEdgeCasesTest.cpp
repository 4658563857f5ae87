// Edge cases across the renderer: camera round trips and points behind it, colours of batched
// renderers, fog on world canvases, layouts of odd texts, particle stop actions on reuse, GPU copies
// of meshes when renderers come and go.
#include <cmath>
#include <memory>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using engine::ImageRGBA;
using render_test::ColorNear;
using render_test::PixelColor;

class CameraRoundTrip : public testing_support::SceneFixture {};

TEST_F(CameraRoundTrip, ScreenToWorldUndoesWorldToScreenAndBehindPointsHaveNegativeDepth) {
  engine::SceneObject* object = scene.CreateObject("Camera");
  object->transform().SetPosition({3.f, 7.f, -12.f});
  object->transform().SetRotation(glm::quat(glm::radians(glm::vec3(25.f, -40.f, 10.f))));
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 48.f;
  camera->SetScreenSize(333, 777);
  for (const glm::vec3 world : {glm::vec3(0.f), glm::vec3(-5.f, 2.f, 30.f), glm::vec3(10.f, -3.f, 4.f)}) {
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    ASSERT_GT(screen.z, 0.f);
    const glm::vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, world), 0.f, 1e-3f) << screen.x << ", " << screen.y << ", " << screen.z;
  }
  const glm::vec3 behind = object->transform().Position() - object->transform().Forward() * 5.f;
  EXPECT_NEAR(camera->WorldToScreenPoint(behind).z, -5.f, 1e-3f);
  // The camera's own position sits at depth 0 and must not come out as NaN.
  const glm::vec3 eye = camera->WorldToScreenPoint(object->transform().Position());
  EXPECT_FALSE(std::isnan(eye.x) || std::isnan(eye.y));
}

class RenderEdges : public render_test::GlSceneTest {
 protected:
  engine::Camera* AddCamera(const glm::vec3& position = {0.f, 0.f, -5.f}) {
    engine::SceneObject* object = scene.CreateObject("Camera");
    object->transform().SetPosition(position);
    return object->AddComponent<engine::Camera>();
  }
  engine::MeshRenderer* AddBox(const glm::vec3& position, std::shared_ptr<engine::Material> material) {
    engine::SceneObject* object = scene.CreateObject("Box");
    object->transform().SetPosition(position);
    return object->AddComponent<engine::MeshRenderer>(engine::SharedMesh(engine::Shape::Box), std::move(material));
  }
};

TEST_F(RenderEdges, BatchedRenderersKeepTheirOwnBlockColours) {
  engine::Camera* camera = AddCamera({0.f, 0.f, -10.f});
  camera->fog = false;
  auto shared = engine::Material::Create(engine::ShaderKind::Unlit, {1.f, 1.f, 1.f, 1.f});
  const glm::vec3 colours[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
  const glm::vec3 places[4] = {{-3.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {3.f, 0.f, 0.f}};
  for (int i = 0; i < 4; ++i) {
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", glm::vec4(colours[i], 1.f));
    if (i == 3) block.SetFloat("_DissolveValue", 1.f);  // a block that does not batch
    AddBox(places[i], shared)->SetPropertyBlock(block);
  }
  AddBox({0.f, 2.f, 0.f}, shared);  // no block: the material's white
  const ImageRGBA frame = Frame();
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 p = camera->WorldToScreenPoint(places[i] - glm::vec3(0, 0, 0.5f));
    EXPECT_TRUE(ColorNear(frame, int(p.x), int(p.y), colours[i])) << "box " << i;
  }
  const glm::vec3 white = camera->WorldToScreenPoint({0.f, 2.f, -0.5f});
  EXPECT_TRUE(ColorNear(frame, int(white.x), int(white.y), {1, 1, 1}));
  EXPECT_EQ(engine::Renderer::Current().LastFrameStats().drawCalls, 1 + 2);  // sky, one batch, the float block
}

TEST_F(RenderEdges, WorldCanvasIsFoggedByItsOwnDistance) {
  // The camera stands far from the origin; a canvas just in front of it is well inside the fog start.
  engine::Camera* camera = AddCamera({0.f, 0.f, -200.f});
  camera->fogStart = 40.f;
  camera->fogEnd = 120.f;
  camera->fogColor = {0.f, 0.f, 0.f, 1.f};
  engine::DrawList2D canvas;
  canvas.AddRect({-50, -50}, {50, 50}, {0, 0}, {1, 1}, {1, 0, 0, 1}, {});
  const glm::mat4 nearCanvas = glm::scale(glm::translate(glm::mat4(1.f), {0.f, 0.f, -195.f}), glm::vec3(0.01f));
  const glm::mat4 farCanvas = glm::scale(glm::translate(glm::mat4(1.f), {30.f, 0.f, -40.f}), glm::vec3(0.05f));
  Step(1);
  engine::Renderer::Current().SubmitWorld2D(canvas, nearCanvas);
  engine::Renderer::Current().SubmitWorld2D(canvas, farCanvas);
  const ImageRGBA frame = render_test::Platform().CaptureFrame();
  render_test::Platform().Present();
  const glm::vec3 nearPixel = camera->WorldToScreenPoint({0.f, 0.f, -195.f});
  const glm::vec3 farPixel = camera->WorldToScreenPoint({30.f, 0.f, -40.f});
  EXPECT_TRUE(ColorNear(frame, int(nearPixel.x), int(nearPixel.y), {1, 0, 0}));
  // 160 units away: entirely fog.
  EXPECT_TRUE(ColorNear(frame, int(farPixel.x), int(farPixel.y), {0, 0, 0}));
}

TEST_F(RenderEdges, AFlattenedLitBoxIsStillShaded) {
  // Looking straight down at a box squashed flat: its top face is all that is left.
  engine::Camera* camera = AddCamera({0.f, 5.f, 0.f});
  camera->transform().SetEulerAngles({90.f, 0.f, 0.f});
  camera->fog = false;
  engine::MeshRenderer* flat = AddBox({0.f, 0.f, 0.f}, engine::Material::Create(engine::ShaderKind::Lit, {1.f, 1.f, 1.f, 1.f}));
  flat->transform().SetLocalScale({3.f, 0.f, 3.f});
  const ImageRGBA frame = Frame();
  const glm::vec3 c = PixelColor(frame, 270, 480);
  // The default sun shines from above: a lit grey-white, not black and not the sky.
  EXPECT_GT(c.r, 0.5f) << c.r << ", " << c.g << ", " << c.b;
  EXPECT_NEAR(c.r, c.g, 0.1f);
}

TEST_F(RenderEdges, BrokenMeshDataIsReportedOnceAndNotDrawn) {
  engine::Camera* camera = AddCamera();
  camera->fog = false;
  engine::MeshData broken;
  broken.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  broken.indices = {0, 1, 2, 0, 2, 70000};
  auto brokenMesh = std::make_shared<engine::Mesh>(broken);
  engine::MeshData overlong = engine::MakeBox();
  overlong.subMeshes = {{0, 30}, {30, 60}};  // the box has 36 indices
  auto overlongMesh = std::make_shared<engine::Mesh>(overlong);
  auto red = engine::Material::Create(engine::ShaderKind::Unlit, {1.f, 0.f, 0.f, 1.f});
  engine::SceneObject* a = scene.CreateObject("Broken");
  a->AddComponent<engine::MeshRenderer>(brokenMesh, red);
  engine::SceneObject* b = scene.CreateObject("Overlong");
  b->AddComponent<engine::MeshRenderer>(overlongMesh, red);
  Frame();
  const ImageRGBA frame = Frame();
  EXPECT_TRUE(ColorNear(frame, 270, 480, {1, 0, 0}));  // the box still shows
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("indices past its 3 vertices", engine::LogLevel::Error));
}

TEST(TextLayoutEdges, EmptyTextsNewlinesAndUnknownCharacters) {
  const engine::Font& font = engine::Font::Default();
  engine::TextLayoutSettings settings;
  settings.pixelSize = font.BakedPixelSize();
  settings.horizontal = engine::HorizontalAlign::Left;
  settings.vertical = engine::VerticalAlign::Top;

  const engine::TextLayoutResult empty = engine::LayoutText(font, "", settings);
  EXPECT_TRUE(empty.quads.empty());
  EXPECT_EQ(empty.lines, 1);

  const engine::TextLayoutResult blanks = engine::LayoutText(font, "\n\n", settings);
  EXPECT_TRUE(blanks.quads.empty());
  EXPECT_EQ(blanks.lines, 3);
  EXPECT_NEAR(blanks.size.y, font.LineHeight() * 3.f, 1e-3f);

  // The second line starts back at the left edge, one line lower.
  const engine::TextLayoutResult two = engine::LayoutText(font, "AB\nA", settings);
  ASSERT_EQ(two.quads.size(), 3u);
  EXPECT_NEAR(two.quads[2].min.x, two.quads[0].min.x, 1e-3f);
  EXPECT_NEAR(two.quads[2].min.y - two.quads[0].min.y, font.LineHeight(), 1e-3f);

  // A character outside the atlas still takes room and draws something, like the known ones do.
  const engine::TextLayoutResult unknown = engine::LayoutText(font, "A\xE4\xB8\xADZ", settings);
  ASSERT_EQ(unknown.quads.size(), 3u);
  EXPECT_GT(unknown.quads[1].min.x, unknown.quads[0].max.x - 1.f);
  EXPECT_GT(unknown.quads[2].min.x, unknown.quads[1].max.x - 1.f);
  // Glyph uvs lie inside the atlas and are not empty.
  for (const engine::TextQuad& q : unknown.quads) {
    EXPECT_GE(q.uvMin.x, 0.f);
    EXPECT_LE(q.uvMax.y, 1.f);
    EXPECT_LT(q.uvMin.x, q.uvMax.x);
    EXPECT_LT(q.uvMin.y, q.uvMax.y);
  }
}

class ParticleReuse : public testing_support::SceneFixture {};

TEST_F(ParticleReuse, DisabledByItsStopActionItPlaysAgainWhenPlayed) {
  engine::SceneObject* object = scene.CreateObject("Effect");
  auto* system = object->AddComponent<engine::ParticleSystem>();
  system->rateOverTime = 0.f;
  system->bursts = {{0.f, 4}};
  system->startLifetime = 0.1f;
  system->looping = false;
  system->duration = 0.05f;
  system->stopAction = engine::StopAction::Disable;
  Step(20);
  ASSERT_FALSE(object->ActiveSelf());
  object->SetActive(true);
  system->Play();
  EXPECT_EQ(system->ParticleCount(), 4);
  Step(20);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleReuse, WorldParticlesOfAMovingParentStayWhereTheyWereBorn) {
  engine::SceneObject* parent = scene.CreateObject("Runner");
  engine::SceneObject* child = scene.CreateObject("Trail");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0.f, 1.f, 0.f});
  auto* system = child->AddComponent<engine::ParticleSystem>();
  system->simulationSpace = engine::SimulationSpace::World;
  system->rateOverTime = 0.f;
  system->startSpeed = 0.f;
  system->startLifetime = 10.f;
  Step(1);
  parent->transform().SetPosition({5.f, 0.f, 0.f});
  system->Emit(1);
  parent->transform().SetPosition({20.f, 0.f, 0.f});
  Step(3);
  ASSERT_EQ(system->ParticleCount(), 1);
  const glm::vec3 p = system->ToWorld(system->Particles()[0].position);
  EXPECT_NEAR(p.x, 5.f, 1e-4f);
  EXPECT_NEAR(p.y, 1.f, 1e-4f);
}

// A second GL renderer made and dropped while the shared one lives, out of order, must leave the
// mesh bookkeeping pointing at a live renderer (the sanitizer build catches a stale one).
TEST(RendererLifetime, RenderersDestroyedOutOfOrderLeaveNoStaleMeshHook) {
  render_test::Platform();
  std::string error;
  auto first = std::make_unique<engine::GlRenderer>(64, 64, error);
  ASSERT_EQ(error, "");
  auto second = std::make_unique<engine::GlRenderer>(64, 64, error);
  ASSERT_EQ(error, "");
  first.reset();
  second.reset();
  auto mesh = std::make_shared<engine::Mesh>(engine::MakeBox({1.f, 1.f, 1.f}));
  mesh.reset();  // tells the live renderers it is gone
  SUCCEED();
}

}  // namespace
