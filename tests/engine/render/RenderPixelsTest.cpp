// Offscreen frames checked by pixels: sky, a box, fog, world text, 2D lists, batching counts.
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/WorldTextLayout.h"
#include "tests/gl_support/GlTestSupport.h"

namespace {

using engine::ImageRGBA;
using render_test::ColorNear;
using render_test::PixelColor;

class RenderPixels : public render_test::GlSceneTest {
 protected:
  engine::Camera* AddCamera(const glm::vec3& position = {0.f, 0.f, -5.f}) {
    engine::SceneObject* object = scene.CreateObject("Camera");
    object->transform().SetPosition(position);
    return object->AddComponent<engine::Camera>();
  }
  engine::MeshRenderer* AddBox(const glm::vec3& position, std::shared_ptr<engine::Material> material,
                               float size = 1.f) {
    engine::SceneObject* object = scene.CreateObject("Box");
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(glm::vec3(size));
    return object->AddComponent<engine::MeshRenderer>(engine::SharedMesh(engine::Shape::Box), std::move(material));
  }
  static std::shared_ptr<engine::Material> Unlit(const glm::vec3& color) {
    return engine::Material::Create(engine::ShaderKind::Unlit, glm::vec4(color, 1.f));
  }
  static int Cx() { return 270; }
  static int Cy() { return 480; }
};

TEST_F(RenderPixels, FrameWithoutCameraShowsSkyAndFrameCounter) {
  const ImageRGBA frame = Frame();
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);
  EXPECT_TRUE(ColorNear(frame, 10, 0, glm::vec3(engine::kDefaultSkyTop), 0.02f));
  EXPECT_TRUE(ColorNear(frame, 10, 959, glm::vec3(engine::kDefaultSkyBottom), 0.02f));
  // The title and counter lie across the middle: some pixels there are far from the gradient.
  int textPixels = 0;
  for (int y = 380; y < 520; ++y)
    for (int x = 0; x < 540; ++x) textPixels += PixelColor(frame, x, y).b < 0.5f || PixelColor(frame, x, y).r > 0.97f;
  EXPECT_GT(textPixels, 500);
}

TEST_F(RenderPixels, CameraSkyColoursAndRedBoxAtCentre) {
  engine::Camera* camera = AddCamera();
  camera->skyTop = {0.1f, 0.2f, 0.9f, 1.f};
  camera->skyBottom = {0.9f, 0.8f, 0.1f, 1.f};
  AddBox({0.f, 0.f, 0.f}, Unlit({1.f, 0.f, 0.f}));
  const ImageRGBA frame = Frame();
  EXPECT_TRUE(ColorNear(frame, Cx(), Cy(), {1.f, 0.f, 0.f}));
  EXPECT_TRUE(ColorNear(frame, 5, 0, {0.1f, 0.2f, 0.9f}, 0.02f));
  EXPECT_TRUE(ColorNear(frame, 5, 959, {0.9f, 0.8f, 0.1f}, 0.02f));
  // Halfway up the gradient.
  EXPECT_TRUE(ColorNear(frame, 5, 240, {0.3f, 0.35f, 0.7f}, 0.03f));
}

TEST_F(RenderPixels, LitBoxIsShadedByTheLight) {
  AddCamera();
  AddBox({0.f, 0.f, 0.f}, engine::Material::Create(engine::ShaderKind::Lit, {1.f, 0.f, 0.f, 1.f}));
  const glm::vec3 c = PixelColor(Frame(), Cx(), Cy());
  EXPECT_GT(c.r, 0.5f);
  EXPECT_LT(c.r, 1.f);
  EXPECT_LT(c.g, 0.05f);
}

TEST_F(RenderPixels, FogGrowsTowardsTheFarPlane) {
  engine::Camera* camera = AddCamera({0.f, 0.f, 0.f});
  camera->fogStart = 10.f;
  camera->fogEnd = 50.f;
  camera->fogColor = {0.f, 1.f, 0.f, 1.f};
  // Front faces at view depths 5, 30 and 70: no fog, half fog, all fog.
  struct Case {
    glm::vec3 centre;
    float size;
    float fog;
  };
  const Case cases[] = {{{-1.5f, 0.f, 5.5f}, 1.f, 0.f}, {{0.f, -3.f, 31.f}, 2.f, 0.5f}, {{12.f, 0.f, 72.f}, 4.f, 1.f}};
  for (const Case& c : cases) AddBox(c.centre, Unlit({1.f, 1.f, 1.f}), c.size);
  const ImageRGBA frame = Frame();
  for (const Case& c : cases) {
    const glm::vec3 p = camera->WorldToScreenPoint(c.centre - glm::vec3(0.f, 0.f, c.size * 0.5f));
    SCOPED_TRACE(testing::Message() << "fog " << c.fog);
    EXPECT_TRUE(ColorNear(frame, int(p.x), int(p.y), glm::mix(glm::vec3(1.f), glm::vec3(0.f, 1.f, 0.f), c.fog), 0.04f));
  }
}

TEST_F(RenderPixels, WorldTextIsDrawnToTheRightOfItsLeftAlignedOrigin) {
  AddCamera();
  engine::SceneObject* object = scene.CreateObject("Label");
  auto* text = object->AddComponent<engine::Text3D>();
  text->text = "MM";
  text->color = {0.f, 0.f, 0.f, 1.f};
  text->alignment = engine::HorizontalAlign::Left;
  const ImageRGBA frame = Frame();
  int right = 0, left = 0;
  for (int y = Cy() - 30; y < Cy() + 30; ++y) {
    for (int x = Cx() + 2; x < 540; ++x) right += PixelColor(frame, x, y).r < 0.3f;
    for (int x = 0; x < Cx() - 2; ++x) left += PixelColor(frame, x, y).r < 0.3f;
  }
  EXPECT_GT(right, 1000);
  EXPECT_EQ(left, 0);
}

// World texts take the UI's rich-text tags: an inline sprite draws the sprite (not the tag's
// characters), colour tags recolour, a size tag (in fontSize units) grows the text.
TEST_F(RenderPixels, WorldTextLaysOutRichTextTags) {
  engine::ui::InstallWorldTextLayout();
  AddCamera();
  engine::SceneObject* object = scene.CreateObject("Note");
  auto* text = object->AddComponent<engine::Text3D>();
  text->color = {0.f, 0.f, 0.f, 1.f};
  const int white = engine::ui::SpriteAtlas::Default().Find("white").index;
  struct Count {
    int black = 0, white = 0, red = 0;
  };
  auto count = [&](const std::string& content) {
    text->text = content;
    const ImageRGBA frame = Frame();
    Count c;
    for (int y = Cy() - 120; y < Cy() + 120; ++y)
      for (int x = 0; x < 540; ++x) {
        const glm::vec3 p = PixelColor(frame, x, y);
        c.black += p.r < 0.15f && p.g < 0.15f && p.b < 0.15f;
        c.white += p.r > 0.95f && p.g > 0.95f && p.b > 0.95f;
        c.red += p.r > 0.85f && p.g < 0.15f && p.b < 0.15f;
      }
    return c;
  };
  // Icons keep their own colours, as in the UI: the white cell shows white on a black text.
  const Count sprite = count("<sprite=" + std::to_string(white) + ">");
  EXPECT_GT(sprite.white, 400) << "the sprite is drawn";
  EXPECT_EQ(sprite.black, 0) << "no characters of the tag";
  const Count mixed = count("M<color=#FF0000>M</color>");
  EXPECT_GT(mixed.black, 100);
  EXPECT_GT(mixed.red, 100);
  const Count plain = count("M"), big = count("<size=20>M</size>");
  EXPECT_GT(big.black, plain.black * 2);
  text->richText = false;
  EXPECT_GT(count("<b>").black, 100) << "with rich text off, a tag is just text";
}

// A world sprite: a coloured quad, or the part of a texture it names; nothing while disabled.
TEST_F(RenderPixels, WorldSpriteDrawsItsColourOrTexturePartUnlessDisabled) {
  AddCamera();
  engine::SceneObject* object = scene.CreateObject("Sprite");
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->color = {1.f, 0.f, 1.f, 1.f};
  sprite->size = {2.f, 1.f};
  // At 5 units with a 60 degree view, one unit is about 166 px at 960 px high.
  const ImageRGBA plain = Frame();
  EXPECT_TRUE(ColorNear(plain, Cx(), Cy(), {1, 0, 1}));
  EXPECT_TRUE(ColorNear(plain, Cx() + 140, Cy(), {1, 0, 1})) << "two units wide";
  EXPECT_FALSE(ColorNear(plain, Cx(), Cy() + 110, {1, 0, 1}, 0.3f)) << "one unit high";

  engine::ImageRGBA strip(4, 1);  // red, red, green, blue
  const std::uint8_t texels[4][3] = {{255, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int x = 0; x < 4; ++x) {
    for (int c = 0; c < 3; ++c) strip.At(x, 0)[c] = texels[x][c];
    strip.At(x, 0)[3] = 255;
  }
  sprite->texture = engine::Renderer::Current().CreateTexture(strip, false);
  sprite->color = glm::vec4(1.f);
  sprite->uvMin = {0.5f, 0.f};  // the green and blue half only
  sprite->uvMax = {1.f, 1.f};
  const ImageRGBA textured = Frame();
  EXPECT_TRUE(ColorNear(textured, Cx() - 40, Cy(), {0, 1, 0}));
  EXPECT_TRUE(ColorNear(textured, Cx() + 40, Cy(), {0, 0, 1}));

  sprite->SetEnabled(false);
  const ImageRGBA off = Frame();
  EXPECT_FALSE(ColorNear(off, Cx() - 40, Cy(), {0, 1, 0}, 0.3f));
  EXPECT_FALSE(ColorNear(off, Cx() + 40, Cy(), {0, 0, 1}, 0.3f));
}

// Gizmos: a translucent solid box blends over the scene, drawn after it; none while gizmos are off.
TEST_F(RenderPixels, GizmoSolidsBlendOverTheSceneOnlyWhenEnabled) {
  AddCamera();
  AddBox({0.f, 0.f, 0.f}, Unlit({0.f, 0.f, 1.f}));
  engine::DebugDraw::SolidBox({0.f, 0.f, 0.f}, glm::vec3(2.f), {1.f, 0.f, 0.f, 0.5f}, 10.f);
  EXPECT_TRUE(ColorNear(Frame(), Cx(), Cy(), {0, 0, 1})) << "asked for while off: dropped";
  engine::DebugDraw::SetGizmosEnabled(true);
  engine::DebugDraw::SolidBox({0.f, 0.f, 0.f}, glm::vec3(2.f), {1.f, 0.f, 0.f, 0.5f}, 10.f);
  engine::DebugDraw::SolidSphere({0.f, 2.5f, 0.f}, 0.5f, {0.f, 1.f, 0.f, 0.5f}, 10.f);
  const ImageRGBA on = Frame();
  EXPECT_TRUE(ColorNear(on, Cx(), Cy(), {0.5f, 0.f, 0.5f}, 0.08f)) << "half red over the blue box";
  const glm::vec3 sphere = PixelColor(on, Cx(), Cy() - 415);
  EXPECT_GT(sphere.g, sphere.r + 0.2f) << "the green sphere above";
  engine::DebugDraw::SetGizmosEnabled(false);
  EXPECT_TRUE(ColorNear(Frame(), Cx(), Cy(), {0, 0, 1})) << "switched off: gone";
  engine::DebugDraw::Clear();
}

// Meshes wholly outside the view are left out of the frame; one reaching into it is drawn.
TEST_F(RenderPixels, MeshesOutsideTheViewAreNotDrawn) {
  AddCamera();
  const auto material = Unlit({0.f, 1.f, 0.f});
  AddBox({0.f, 0.f, 0.f}, material);
  for (const glm::vec3& away : {glm::vec3(40.f, 0.f, 0.f), glm::vec3(0.f, 0.f, -20.f), glm::vec3(0.f, -50.f, 5.f),
                                glm::vec3(0.f, 0.f, 2000.f)})
    AddBox(away, material);
  AddBox({2.5f, 0.f, 0.f}, material, 3.f);  // its centre is off screen, its left side is not
  const ImageRGBA frame = Frame();
  EXPECT_EQ(engine::Renderer::Current().LastFrameStats().triangles, 1 + 24) << "the sky and two boxes of 12 triangles";
  EXPECT_TRUE(ColorNear(frame, Cx(), Cy(), {0, 1, 0}));
  EXPECT_TRUE(ColorNear(frame, 535, Cy(), {0, 1, 0})) << "the big box at the right edge";
}

TEST_F(RenderPixels, OverlaysDrawInSubmissionOrderWhenSubmittedBeforeOrAfterTheScene) {
  AddCamera();
  engine::DrawList2D red, blue;
  red.AddRect({0, 0}, {100, 100}, {0, 0}, {1, 1}, {1, 0, 0, 1}, {});
  blue.AddRect({50, 50}, {150, 150}, {0, 0}, {1, 1}, {0, 0, 1, 1}, {});
  engine::Renderer::Current().SubmitOverlay(red);  // before the Render phase
  Step(1);
  engine::Renderer::Current().SubmitOverlay(blue);  // after it
  const ImageRGBA frame = render_test::Platform().CaptureFrame();
  render_test::Platform().Present();
  EXPECT_TRUE(ColorNear(frame, 25, 25, {1, 0, 0}));
  EXPECT_TRUE(ColorNear(frame, 75, 75, {0, 0, 1}));
  EXPECT_TRUE(ColorNear(frame, 125, 125, {0, 0, 1}));
  // The next frame starts without them.
  EXPECT_FALSE(ColorNear(Frame(), 25, 25, {1, 0, 0}, 0.2f));
}

TEST_F(RenderPixels, OverlayClipRectangleLimitsDrawing) {
  AddCamera();
  engine::DrawList2D list;
  list.PushClip({0, 0, 40, 960});
  list.AddRect({0, 0}, {100, 100}, {0, 0}, {1, 1}, {1, 0, 0, 1}, {});
  list.PopClip();
  engine::Renderer::Current().SubmitOverlay(list);
  const ImageRGBA frame = Frame();
  EXPECT_TRUE(ColorNear(frame, 20, 50, {1, 0, 0}));
  EXPECT_FALSE(ColorNear(frame, 60, 50, {1, 0, 0}, 0.2f));
}

TEST_F(RenderPixels, WorldCanvasIsDepthTestedAgainstTheScene) {
  AddCamera();
  // A 100 x 100 pixel white canvas, 1 cm per pixel, centred on the origin.
  engine::DrawList2D canvas;
  canvas.AddRect({-50, -50}, {50, 50}, {0, 0}, {1, 1}, {1, 1, 1, 1}, {});
  AddBox({0.3f, 0.f, -1.f}, Unlit({1.f, 0.f, 0.f}), 0.5f);  // in front of part of the canvas
  Step(1);
  engine::Renderer::Current().SubmitWorld2D(canvas, glm::scale(glm::mat4(1.f), glm::vec3(0.01f)));
  const ImageRGBA frame = render_test::Platform().CaptureFrame();
  render_test::Platform().Present();
  engine::Camera* camera = scene.FindFirstOfType<engine::Camera>();
  const glm::vec3 canvasPoint = camera->WorldToScreenPoint({-0.3f, 0.f, 0.f});
  const glm::vec3 boxPoint = camera->WorldToScreenPoint({0.3f, 0.f, -1.25f});
  EXPECT_TRUE(ColorNear(frame, int(canvasPoint.x), int(canvasPoint.y), {1, 1, 1}));
  EXPECT_TRUE(ColorNear(frame, int(boxPoint.x), int(boxPoint.y), {1, 0, 0}));
}

struct BatchCase {
  const char* name;
  int materials;      // boxes alternate between this many materials
  int dissolveEvery;  // every n-th box gets a block with a float (0: none)
  bool colorBlocks;   // every box gets a colour-only block
  int expectedMeshDraws;
};

class RenderBatching : public RenderPixels, public testing::WithParamInterface<BatchCase> {};

TEST_P(RenderBatching, CountsDrawCallsAndTriangles) {
  const BatchCase& c = GetParam();
  AddCamera({0.f, 0.f, -20.f});
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (int i = 0; i < c.materials; ++i) materials.push_back(Unlit({0.2f * i, 0.5f, 0.5f}));
  for (int i = 0; i < 10; ++i) {
    engine::MeshRenderer* box = AddBox({i - 5.f, 0.f, 0.f}, materials[i % c.materials], 0.5f);
    engine::MaterialPropertyBlock block;
    if (c.colorBlocks) block.SetColor("_Color", {1.f, 0.f, 0.f, 1.f});
    if (c.dissolveEvery > 0 && i % c.dissolveEvery == 0) block.SetFloat("_DissolveValue", 0.5f);
    box->SetPropertyBlock(block);
  }
  Frame();
  const auto stats = engine::Renderer::Current().LastFrameStats();
  EXPECT_EQ(stats.drawCalls, 1 + c.expectedMeshDraws) << c.name;  // the sky is one draw
  EXPECT_EQ(stats.triangles, 1 + 10 * 12) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderBatching,
                         testing::Values(BatchCase{"one material", 1, 0, false, 1},
                                         BatchCase{"two colours of one shader", 2, 0, false, 1},
                                         BatchCase{"colour blocks still batch", 1, 0, true, 1},
                                         BatchCase{"float blocks draw alone", 1, 5, false, 3}),
                         [](const auto& info) { return std::to_string(info.index); });

// Renderers of one mesh whose materials differ only in colour share an instanced call, opaque or
// blended, and draw the very pixels they draw one call each (a block with a float keeps each apart).
struct SharedBatchCase {
  const char* name;
  engine::ShaderKind shader;
  float alpha;
  bool mirrorEveryThird;   // a negative scale turns the winding: its own batch in a culled pass
  bool shineSetsApart;     // a float on the material: materials that draw differently never batch
  int batchedMeshDraws;
};

class RenderSharedBatches : public RenderPixels, public testing::WithParamInterface<SharedBatchCase> {};

TEST_P(RenderSharedBatches, FewerCallsSamePixels) {
  const SharedBatchCase& c = GetParam();
  engine::Camera* camera = AddCamera({0.f, 0.f, -6.f});
  camera->fog = false;
  const ImageRGBA sky = Frame();
  const auto differentFromSky = [&sky](const ImageRGBA& frame) {
    int count = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); i += 4)
      count += std::abs(int(frame.pixels[i]) - int(sky.pixels[i])) + std::abs(int(frame.pixels[i + 2]) - int(sky.pixels[i + 2])) > 20;
    return count;
  };
  const glm::vec3 colours[3] = {{0.9f, 0.2f, 0.2f}, {0.2f, 0.8f, 0.3f}, {0.2f, 0.4f, 0.95f}};
  std::shared_ptr<engine::Material> materials[3];
  for (int i = 0; i < 3; ++i) {
    materials[i] = engine::Material::Create(c.shader, glm::vec4(colours[i], c.alpha));
    if (c.shineSetsApart) materials[i]->SetFloat("_ShineLocation", 2.f + i);  // past the uvs: no band shows
  }
  // Twelve turned boxes stepping away from the camera, covering each other on screen but never
  // cutting into each other (equal depths would let the draw order decide a pixel).
  std::vector<engine::MeshRenderer*> boxes;
  for (int i = 0; i < 12; ++i) {
    engine::MeshRenderer* box = AddBox({(i % 4) * 0.5f - 0.75f, (i / 4) * 0.5f - 0.5f, i * 1.8f}, materials[i % 3]);
    box->transform().SetEulerAngles({20.f + 7.f * i, 30.f + 11.f * i, 0.f});
    if (c.mirrorEveryThird && i % 3 == 1) box->transform().SetLocalScale({-1.f, 1.f, 1.f});
    boxes.push_back(box);
  }
  const ImageRGBA batched = Frame();
  const auto together = engine::Renderer::Current().LastFrameStats();
  for (engine::MeshRenderer* box : boxes) {
    engine::MaterialPropertyBlock alone;
    alone.SetFloat("_DissolveValue", 1.f);  // fully shown, as without the block
    box->SetPropertyBlock(alone);
  }
  const ImageRGBA apart = Frame();
  const auto oneEach = engine::Renderer::Current().LastFrameStats();

  const auto meshDraws = [&c](const engine::Renderer::FrameStats& stats) {
    return stats.Of(c.shader == engine::ShaderKind::Transparent ? engine::Renderer::DrawKind::BlendedMesh
                                                                  : engine::Renderer::DrawKind::OpaqueMesh);
  };
  EXPECT_EQ(meshDraws(together), c.batchedMeshDraws) << c.name;
  EXPECT_EQ(meshDraws(oneEach), 12) << c.name;
  EXPECT_EQ(together.triangles, 1 + 12 * 12) << c.name << ": the sky and every box";
  EXPECT_EQ(oneEach.triangles, together.triangles) << c.name;
  ASSERT_EQ(batched.pixels.size(), apart.pixels.size());
  int differing = 0;
  for (std::size_t i = 0; i < batched.pixels.size(); i += 4) {
    bool same = true;
    for (std::size_t k = 0; k < 3; ++k) same = same && std::abs(int(batched.pixels[i + k]) - int(apart.pixels[i + k])) <= 1;
    differing += !same;
  }
  EXPECT_EQ(differing, 0) << c.name;
  EXPECT_GT(differentFromSky(batched), 20000) << c.name << ": the boxes cover a good part of the frame";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSharedBatches,
    testing::Values(SharedBatchCase{"lit, three colours", engine::ShaderKind::Lit, 1.f, false, false, 1},
                    SharedBatchCase{"unlit, mirrored ones apart", engine::ShaderKind::Unlit, 1.f, true, false, 2},
                    SharedBatchCase{"transparent, covering each other", engine::ShaderKind::Transparent, 0.5f, false, false, 1},
                    SharedBatchCase{"transparent, mirrored ones too", engine::ShaderKind::Transparent, 0.5f, true, false, 1},
                    SharedBatchCase{"lit, a float sets each material apart", engine::ShaderKind::Lit, 1.f, false, true, 3},
                    SharedBatchCase{"transparent, a float sets them apart", engine::ShaderKind::Transparent, 0.5f, false, true, 12}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace

namespace {

// The same shader sources must build as GLSL ES 3.00 (phones): make an ES 3.0 context beside the
// shared one and build a renderer in it.
TEST(GlesShaders, RendererBuildsInAnEs3Context) {
  render_test::Platform();
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  ASSERT_NE(context, nullptr) << SDL_GetError();
  SDL_GL_MakeCurrent(window, context);
  EXPECT_FALSE(epoxy_is_desktop_gl());
  {
    std::string error;
    engine::GlRenderer renderer(64, 64, error);
    EXPECT_EQ(error, "");
  }
  SDL_GL_MakeCurrent(previousWindow, previousContext);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
}

}  // namespace

namespace {

class MaterialPixels : public RenderPixels {
 protected:
  // A quad filling the middle of the screen, left half of its texture red, right half blue.
  engine::MeshRenderer* AddTexturedQuad() {
    engine::ImageRGBA image(2, 1);
    const std::uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    std::copy_n(red, 4, image.At(0, 0));
    std::copy_n(blue, 4, image.At(1, 0));
    texture_ = engine::Renderer::Current().CreateTexture(image, false);
    engine::SceneObject* object = scene.CreateObject("Quad");
    object->transform().SetLocalScale({4.f, 4.f, 1.f});
    auto material = Unlit({1.f, 1.f, 1.f});
    material->SetTexture("_MainTex", texture_);
    return object->AddComponent<engine::MeshRenderer>(engine::SharedMesh(engine::Shape::Quad), material);
  }
  ~MaterialPixels() override { engine::Renderer::Current().DestroyTexture(texture_); }
  engine::TextureId texture_;
};

TEST_F(MaterialPixels, TextureOffsetAndTilingMoveTheImage) {
  AddCamera();
  engine::MeshRenderer* quad = AddTexturedQuad();
  ImageRGBA frame = Frame();
  EXPECT_TRUE(ColorNear(frame, Cx() - 60, Cy(), {1, 0, 0}));
  EXPECT_TRUE(ColorNear(frame, Cx() + 60, Cy(), {0, 0, 1}));
  quad->SharedMaterial()->SetTextureOffset("_MainTex", {0.5f, 0.f});
  frame = Frame();
  EXPECT_TRUE(ColorNear(frame, Cx() - 60, Cy(), {0, 0, 1}));
  EXPECT_TRUE(ColorNear(frame, Cx() + 60, Cy(), {1, 0, 0}));
  quad->SharedMaterial()->SetTextureOffset("_MainTex", {0.f, 0.f});
  quad->SharedMaterial()->SetTextureScale("_MainTex", {2.f, 1.f});  // red, blue, red, blue
  frame = Frame();
  EXPECT_TRUE(ColorNear(frame, Cx() - 30, Cy(), {0, 0, 1}));
  EXPECT_TRUE(ColorNear(frame, Cx() + 30, Cy(), {1, 0, 0}));
}

TEST_F(MaterialPixels, DoubleColorMapDissolveAndBlocksOverrideTheMaterial) {
  AddCamera();
  engine::MeshRenderer* quad = AddTexturedQuad();
  auto material = quad->SharedMaterial();
  material->SetTexture("_MainTex", {});
  // The mask's red channel picks _SecondaryColor: red on the left half, none on the right.
  material->SetTexture("_DoubleColorMap", texture_);
  material->SetColor("_Color", {0.f, 1.f, 0.f, 1.f});
  material->SetColor("_SecondaryColor", {1.f, 1.f, 0.f, 1.f});
  ImageRGBA frame = Frame();
  EXPECT_TRUE(ColorNear(frame, Cx() - 60, Cy(), {1, 1, 0}));
  EXPECT_TRUE(ColorNear(frame, Cx() + 60, Cy(), {0, 1, 0}));
  // A block's colour wins over the material's on this renderer only.
  engine::MaterialPropertyBlock block;
  block.SetColor("_Color", {0.f, 0.f, 1.f, 1.f});
  quad->SetPropertyBlock(block);
  EXPECT_TRUE(ColorNear(Frame(), Cx() + 60, Cy(), {0, 0, 1}));
  // Dissolved away entirely: the sky shows through.
  block.SetFloat("_DissolveValue", 0.f);
  quad->SetPropertyBlock(block);
  frame = Frame();
  EXPECT_FALSE(ColorNear(frame, Cx() + 60, Cy(), {0, 0, 1}, 0.2f));
  EXPECT_FALSE(ColorNear(frame, Cx() - 60, Cy(), {1, 1, 0}, 0.2f));
}

TEST_F(RenderPixels, BackgroundDesaturationGreysOnlyTheFoggedDistance) {
  engine::Camera* camera = AddCamera({0.f, 0.f, 0.f});
  camera->fogStart = 10.f;
  camera->fogEnd = 50.f;
  camera->fogColor = {0.f, 0.f, 0.f, 1.f};
  auto red = engine::Material::Create(engine::ShaderKind::Lit, {1.f, 0.f, 0.f, 1.f});
  const glm::vec3 nearCentre{-1.f, 0.f, 5.5f}, farCentre{3.f, 0.f, 31.f};
  AddBox(nearCentre, red);
  AddBox(farCentre, red, 2.f);
  const glm::vec3 nearPixel = camera->WorldToScreenPoint(nearCentre - glm::vec3(0, 0, 0.5f));
  const glm::vec3 farPixel = camera->WorldToScreenPoint(farCentre - glm::vec3(0, 0, 1.f));
  const glm::vec3 nearBefore = PixelColor(Frame(), int(nearPixel.x), int(nearPixel.y));
  const glm::vec3 farBefore = PixelColor(Frame(), int(farPixel.x), int(farPixel.y));
  engine::Shader::SetGlobalFloat("_BackgroundDesaturation", 1.f);
  const ImageRGBA after = Frame();
  engine::Shader::SetGlobalFloat("_BackgroundDesaturation", 0.f);
  EXPECT_LT(farBefore.g, 0.01f);
  EXPECT_GT(PixelColor(after, int(farPixel.x), int(farPixel.y)).g, 0.04f);  // grey mixed in
  EXPECT_NEAR(PixelColor(after, int(nearPixel.x), int(nearPixel.y)).g, nearBefore.g, 0.005f);
}

}  // namespace
