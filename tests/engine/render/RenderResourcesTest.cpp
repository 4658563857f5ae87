// Meshes, bounds, materials and blocks, font and layout, PNG output, debug lines: no GL needed.
#include <stb_image.h>

#include <cstring>
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

// Each shape is built once and checked twice: its bounds against the extents worked out from its
// parameters, then the winding of its triangles against its stored normals. The torus spans 2 *
// (0.5 + 0.1) = 1.2 across and 2 * 0.1 = 0.2 in height; the capsule's 2 is its whole height, caps
// included; the quad is flat, so its z extent is 0.
TEST(MeshShapes, ShapesHaveTheirSizesAndFaceOutwards) {
  struct Case {
    const char* name;
    engine::MeshData mesh;
    glm::vec3 size;
  };
  const Case cases[] = {
      {"box", engine::MakeBox({2.f, 1.f, 3.f}), {2.f, 1.f, 3.f}},
      {"quad", engine::MakeQuad(2.f, 1.f), {2.f, 1.f, 0.f}},
      {"cylinder", engine::MakeCylinder(0.5f, 2.f), {1.f, 2.f, 1.f}},
      {"sphere", engine::MakeSphere(0.5f), {1.f, 1.f, 1.f}},
      {"capsule", engine::MakeCapsule(0.5f, 2.f), {1.f, 2.f, 1.f}},
      {"torus", engine::MakeTorus(0.5f, 0.1f), {1.2f, 0.2f, 1.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Bounds b = c.mesh.ComputeBounds();
    // The tolerance leaves room for round shapes, whose flat facets may stop slightly short of the
    // true curve.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.Size()[i], c.size[i], 0.02f);
    // Must hold before the loop below, which steps by three and reads indices t + 1 and t + 2: a
    // remainder would send it past the end.
    ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
    // Counter-clockwise seen from outside: cross(b - a, c - a) points inwards (left-handed view).
    int outward = 0;
    for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3) {
      const glm::vec3 a = c.mesh.positions[c.mesh.indices[t]], p1 = c.mesh.positions[c.mesh.indices[t + 1]],
                      p2 = c.mesh.positions[c.mesh.indices[t + 2]];
      // The first corner's normal stands for the whole triangle; on curved shapes it is tilted a
      // little, but only the sign of the dot product matters.
      const glm::vec3 n = c.mesh.normals[c.mesh.indices[t]];
      // Counts triangles whose cross product leans the same way as the normal, which is the wrong
      // winding here, so the total must be 0. A degenerate triangle has a zero cross product and
      // is not counted.
      outward += glm::dot(glm::cross(p1 - a, p2 - a), n) > 0.f;
    }
    EXPECT_EQ(outward, 0);
  }
}

class RendererComponents : public SceneFixture {};

TEST_F(RendererComponents, WorldBoundsFollowTheTransform) {
  engine::SceneObject* object = scene.CreateObject("Box");
  auto* renderer = object->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(engine::MakeBox({2.f, 1.f, 1.f})),
                                                              engine::Material::Create(engine::ShaderKind::Lit));
  object->transform().SetPosition({1.f, 2.f, 3.f});
  object->transform().SetEulerAngles({0.f, 90.f, 0.f});
  object->transform().SetLocalScale(glm::vec3(2.f));
  // Local bounds ignore the transform, so x stays 2. For the world box the 2 x 1 x 1 mesh doubles
  // to 4 x 2 x 2, and the quarter turn about y swaps x and z, giving 2 x 2 x 4.
  const engine::Bounds local = renderer->LocalBounds(), world = renderer->WorldBounds();
  EXPECT_NEAR(local.Size().x, 2.f, 1e-5f);
  EXPECT_NEAR(world.center.x, 1.f, 1e-4f);
  EXPECT_NEAR(world.center.z, 3.f, 1e-4f);
  EXPECT_NEAR(world.Size().x, 2.f, 1e-4f);  // the long side now lies along z
  EXPECT_NEAR(world.Size().z, 4.f, 1e-4f);
}

TEST_F(RendererComponents, SharedMaterialsCopiesAndBlocks) {
  auto shared = engine::Material::Create(engine::ShaderKind::Lit, {1.f, 0.f, 0.f, 1.f});
  // A property other than the colour, set before the copy is made, so the test can tell a full
  // copy from one that carries over the colour alone.
  shared->SetTextureScale("_DoubleColorMap", {1.f, 4.f});
  auto* a = scene.CreateObject("A")->AddComponent<engine::MeshRenderer>(engine::SharedMesh(engine::Shape::Box), shared);
  auto* b = scene.CreateObject("B")->AddComponent<engine::MeshRenderer>(engine::SharedMesh(engine::Shape::Box), shared);
  // Editing the shared material reaches both.
  shared->SetColor({0.f, 1.f, 0.f, 1.f});
  EXPECT_EQ(b->SharedMaterial()->Color(), glm::vec4(0.f, 1.f, 0.f, 1.f));
  // A's own copy: same properties, edits stay on A.
  auto own = a->GetMaterial();
  // The first GetMaterial call gives A a material of its own; the second must return that same
  // one, or edits made through an earlier pointer would be lost.
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->GetMaterial(), own);
  EXPECT_EQ(own->GetTextureScale("_DoubleColorMap"), glm::vec2(1.f, 4.f));
  own->SetColor({0.f, 0.f, 1.f, 1.f});
  // Still the green set through the shared pointer: the blue went to A's copy.
  EXPECT_EQ(shared->Color(), glm::vec4(0.f, 1.f, 0.f, 1.f));
  EXPECT_NE(own->Id(), shared->Id());
  // A block overrides on one renderer only; reading it back gives the same values.
  engine::MaterialPropertyBlock block;
  block.SetColor("_Color", {1.f, 1.f, 0.f, 1.f});
  b->SetPropertyBlock(block);
  engine::MaterialPropertyBlock read;
  // Fills the caller's block, which starts out empty, so the colour read next can only have come
  // from the renderer.
  b->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor("_Color"), glm::vec4(1.f, 1.f, 0.f, 1.f));
  EXPECT_TRUE(read.OnlyColor());
  EXPECT_FALSE(a->HasPropertyBlock());
  // Globals.
  engine::Shader::SetGlobalFloat("_BackgroundDesaturation", 0.4f);
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_BackgroundDesaturation"), 0.4f);
  // Globals outlive a single test, so they are cleared here; a global that is not set reads as 0.
  engine::Shader::ClearGlobals();
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_BackgroundDesaturation"), 0.f);
}

TEST(FontAndLayout, AtlasHasGlyphsAndLayoutWrapsAndAligns) {
  const engine::Font& font = engine::Font::Default();
  // The measurements below need real glyphs, so the test stops here if the font did not load.
  ASSERT_TRUE(font.Loaded());
  const engine::Glyph& a = font.Get(U'A');
  EXPECT_GT(a.size.x, 10.f);
  EXPECT_GT(a.advance, 10.f);
  // Compares addresses, not contents: two different code points must lead to one and the same
  // glyph object.
  EXPECT_EQ(&font.Get(U'\U0001F600'), &font.Get(U'\U0001F601'));  // both the fallback box
  // Two advances plus the kerning of the one pair between them.
  EXPECT_NEAR(font.MeasureWidth("AA", 2), 2.f * a.advance + font.Kerning(U'A', U'A'), 1e-3f);

  engine::TextLayoutSettings settings;
  settings.pixelSize = 48.f;
  // One and a half words wide: a single "hello" fits and a second does not, so three words take
  // three lines.
  settings.wrapWidth = font.MeasureWidth("hello", 5) * 1.5f;
  const auto wrapped = engine::LayoutText(font, "hello hello hello", settings);
  EXPECT_EQ(wrapped.lines, 3);
  // A width of 0 turns wrapping off, leaving the newline as the only break.
  settings.wrapWidth = 0.f;
  EXPECT_EQ(engine::LayoutText(font, "one\ntwo", settings).lines, 2);
  settings.horizontal = engine::HorizontalAlign::Left;
  const auto left = engine::LayoutText(font, "Hi", settings);
  settings.horizontal = engine::HorizontalAlign::Right;
  const auto right = engine::LayoutText(font, "Hi", settings);
  // Left-aligned text starts at x = 0 and runs right, while right-aligned text ends there; half a
  // pixel of overhang is allowed.
  EXPECT_GE(left.quads.front().min.x, 0.f);
  EXPECT_LE(right.quads.back().max.x, 0.5f);
  EXPECT_GT(left.quads.front().max.y, 0.f);  // middle alignment: the block straddles y = 0
  EXPECT_LT(left.quads.front().min.y, 0.f);
}

// What the shaders read is looked up by the renderer's hashed constants: a value set by its name must
// be found by them, and a different name must not be.
TEST(MaterialProperties, NamesAndTheRenderersIdsFindTheSameValues) {
  struct Case {
    const char* name;
    engine::PropertyId id;
  };
  const Case cases[] = {
      {"_Color", engine::property::kColor},
      {"_SecondaryColor", engine::property::kSecondaryColor},
      {"_MainTex", engine::property::kMainTex},
      {"_DoubleColorMap", engine::property::kDoubleColorMap},
      {"_DissolveValue", engine::property::kDissolveValue},
      {"_ShineLocation", engine::property::kShineLocation},
      {"_BackgroundDesaturation", engine::property::kBackgroundDesaturation},
  };
  for (const Case& c : cases) {
    engine::MaterialPropertyBlock block;
    // Written under the string name and read back below through the constant, so a constant that
    // does not match the hash of its name fails here.
    block.SetFloat(c.name, 0.25f);
    block.SetTextureScale(c.name, {2.f, 3.f});
    EXPECT_EQ(engine::Shader::PropertyToID(c.name), c.id) << c.name;
    EXPECT_FLOAT_EQ(block.GetFloat(c.id), 0.25f) << c.name;
    EXPECT_EQ(block.GetTextureScale(c.id), glm::vec2(2.f, 3.f)) << c.name;
    // A longer name sharing the whole prefix, such as "_Color2", must count as a different
    // property.
    EXPECT_FALSE(block.HasFloat(std::string(c.name) + "2")) << c.name;
    EXPECT_FALSE(block.HasColor(c.id)) << c.name;  // floats, colours and textures stay apart
  }
}

// Laying out into a result that held a longer text gives what a fresh layout gives (nothing of the
// old text is left), wrapped or not.
TEST(FontAndLayout, LayoutIntoAReusedResultMatchesAFreshLayout) {
  const engine::Font& font = engine::Font::Default();
  engine::TextLayoutSettings settings;
  settings.pixelSize = 40.f;
  // MeasureWidth answers in baked pixels, so the width is scaled to the 40 px used here; it again
  // holds one word and a half.
  const float wrap = font.MeasureWidth("hello", 5) * 1.5f * 40.f / font.BakedPixelSize();
  struct Case {
    const char* text;
    float wrapWidth;
    int lines;
  };
  // The line counts pin the edge cases: runs of spaces and trailing spaces open no extra line, an
  // empty line between two newlines counts, and empty text still has one line.
  const Case cases[] = {
      {"one two three four five six", 0.f, 1},
      {"hello hello hello", wrap, 3},
      {"hello   hello  ", wrap, 2},
      {"a\n\nb", 0.f, 3},
      {"", 0.f, 1},
  };
  engine::TextLayoutResult reused;
  engine::LayoutText(font, "a much longer text that leaves many quads behind it", settings, reused);
  // The result is handed on from case to case, so each layout also has to clear what the case
  // before it left.
  for (const Case& c : cases) {
    settings.wrapWidth = c.wrapWidth;
    engine::LayoutText(font, c.text, settings, reused);
    const engine::TextLayoutResult fresh = engine::LayoutText(font, c.text, settings);
    EXPECT_EQ(reused.lines, c.lines) << c.text;
    EXPECT_EQ(reused.lines, fresh.lines) << c.text;
    EXPECT_EQ(reused.size, fresh.size) << c.text;
    // Equal sizes are required before the loop indexes both lists side by side.
    ASSERT_EQ(reused.quads.size(), fresh.quads.size()) << c.text;
    for (std::size_t i = 0; i < fresh.quads.size(); ++i) EXPECT_EQ(reused.quads[i].min, fresh.quads[i].min) << c.text;
  }
}

TEST(FontAndLayout, MissingFontFileGivesBoxesAndOneErrorLine) {
  // Has to exist before the font, because the error is logged while the font is being constructed.
  testing_support::LogCapture log;
  const engine::Font font("/nonexistent/font.ttf");
  EXPECT_FALSE(font.Loaded());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("/nonexistent/font.ttf", engine::LogLevel::Error));
  const engine::Glyph& box = font.Get(U'A');
  EXPECT_GT(box.size.x, 0.f);
  EXPECT_EQ(box.uvMin, font.WhiteUv());  // drawn solid
  // Fallback boxes still have an advance and a line height, so layout keeps working without a
  // font.
  EXPECT_GT(font.MeasureWidth("AB", 2), 0.f);
  EXPECT_GT(font.LineHeight(), 0.f);
}

TEST(FontAndLayout, Utf8DecodingRejectsBrokenSequences) {
  struct Case {
    const char* bytes;
    std::vector<char32_t> expected;
  };
  // For example C3 A9 decodes to (0x03 << 6) | 0x29 = 0xE9. An overlong form or a surrogate yields
  // one 0xFFFD for the whole sequence, not one per byte. The literal "\xC3" "A" is split because a
  // hex escape would otherwise swallow the A as another digit.
  const Case cases[] = {
      {"A\xC3\xA9", {U'A', 0xE9}},              // two-byte
      {"\xE2\x82\xAC", {0x20AC}},               // three-byte
      {"\xC3", {0xFFFD}},                       // truncated
      {"\xC3" "A", {0xFFFD, U'A'}},             // broken continuation resumes at the next byte
      {"\xC0\xAF", {0xFFFD}},                   // overlong
      {"\xED\xA0\x80", {0xFFFD}},               // surrogate
      {"\xFF", {0xFFFD}},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    const std::size_t n = std::strlen(c.bytes);
    // The loop has no step of its own: NextCodePoint moves i forward, and must do so on broken
    // input too or the loop would never end.
    for (std::size_t i = 0; i < n;) got.push_back(engine::NextCodePoint(c.bytes, n, i));
    EXPECT_EQ(got, c.expected) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Png, WritesOpaquePixelsAndReportsFailures) {
  testing_support::TempDir dir;
  engine::ImageRGBA image(3, 2);
  image.At(2, 1)[0] = 200;  // alpha stays 0 in memory
  const auto file = dir.path() / "shot.png";
  ASSERT_TRUE(engine::WritePng(image, file));
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes stb return RGBA whatever the file holds, filling in 255 where it
  // has no alpha, so the offsets below are fixed.
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  // Red byte of x = 2, y = 1 in rows of 3 pixels, at offset 20; this also shows that rows are not
  // flipped.
  EXPECT_EQ(pixels[(1 * 3 + 2) * 4], 200);
  for (int i = 0; i < w * h; ++i) EXPECT_EQ(pixels[i * 4 + 3], 255);
  stbi_image_free(pixels);
  EXPECT_FALSE(engine::WritePng(engine::ImageRGBA{}, dir.path() / "empty.png"));
  // An ordinary file placed where the first failing path needs a directory.
  std::ofstream(dir.path() / "file") << "not a directory";
  const auto fifo = dir.path() / "pipe.png";
  // Nobody reads from this pipe, and a plain blocking open for writing would wait for a reader
  // forever.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Each failure is reported with its reason; nothing blocks, no folder is made, nothing cut off stays.
  const struct {
    std::filesystem::path file;
    const char* why;
  } failures[] = {
      {dir.path() / "file" / "x.png", "no such directory"},
      {dir.path() / "missing" / "deeper" / "x.png", "no such directory"},
      {"/dev/full", "write failed"},
      {fifo, "cannot be opened for writing"},
  };
  // /dev/full can be opened but refuses the data, so it reaches the write error, while the other
  // paths fail before any pixel is written.
  for (const auto& f : failures) {
    // Fresh for each path, so a reason left by the previous failure cannot satisfy the check.
    std::string why;
    EXPECT_FALSE(engine::WritePng(image, f.file, &why)) << f.file;
    EXPECT_NE(why.find(f.why), std::string::npos) << f.file << ": " << why;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

class DebugLines : public SceneFixture {};

TEST_F(DebugLines, LinesLastTheirDurationThenGo) {
  // The line list is shared by the whole program; leftovers from another test would upset the
  // exact counts.
  engine::DebugDraw::Clear();
  // A duration of 0 keeps the line for the current frame only.
  engine::DebugDraw::Line({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1}, 0.f);
  engine::DebugDraw::WireBox({0, 0, 0}, {1, 1, 1}, {0, 1, 0, 1}, 0.5f);
  // Collecting does not empty the list: the box's edges are still there at the next call.
  EXPECT_EQ(engine::DebugDraw::Collect().size(), 13u);  // one line and twelve edges
  engine::Time::BeginFrame(0.1f);
  EXPECT_EQ(engine::DebugDraw::Collect().size(), 12u);  // the one-frame line is gone
  // 0.1 + 0.5 = 0.6 seconds have now passed, beyond the box's 0.5.
  engine::Time::BeginFrame(0.5f);
  EXPECT_EQ(engine::DebugDraw::Collect().size(), 0u);
}

}  // namespace
