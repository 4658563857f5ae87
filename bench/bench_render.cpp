// bench_render: the cost of one offscreen frame at 720x1280 with 300 lit boxes and 50 world texts,
// and the same at twice the load, then the first with a full game UI over it, and 300 boxes with 100
// rich world texts (money notes with the coin icon). CPU is the time until the frame is submitted. Prints milliseconds per frame against the 60 fps budget and the
// frame's draw calls and triangles. Software GL (llvmpipe) on CI machines: figures are for
// comparing runs on one machine, not absolute.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "content/templates/GameSprites.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/AllocStats.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/WorldTextLayout.h"

namespace {

// One frame at 60 fps, about 16.67 ms; main divides mean times by it to print the share of the
// budget.
constexpr double kBudgetMs = 1000.0 / 60.0;

// A screen of the game's size: HUD, a row of five upgrade buttons, a popup with texts, fills and a
// toggle, and a tutorial hand; about 40 graphics, a third of them rich texts.
void BuildFullUi(engine::Scene& scene) {
  using namespace engine::ui;
  UIRect* canvas = CreateCanvas(scene, "Canvas");
  // Makes a child rect with an Image and hands the rect back, so that the caller can nest further
  // widgets in it or fetch the Image to set its fill.
  const auto image = [](UIRect& parent, glm::vec2 position, glm::vec2 size, const char* sprite, ImageType type) {
    UIRect* r = CreateRect(parent, "Image", size);
    r->anchoredPosition = position;
    auto* i = r->sceneObject().AddComponent<Image>();
    i->SetSprite(sprite);
    i->type = type;
    return r;
  };
  const auto text = [](UIRect& parent, glm::vec2 position, glm::vec2 size, const char* content, float fontSize) {
    UIRect* r = CreateRect(parent, "Text", size);
    r->anchoredPosition = position;
    auto* t = r->sceneObject().AddComponent<Text>();
    t->SetText(content);
    t->fontSize = fontSize;
    t->horizontalAlignment = HorizontalAlign::Center;
    return r;
  };
  text(*canvas, {0, 860}, {600, 100}, "Level 12", 72);
  text(*canvas, {330, 860}, {300, 100}, "12.5k <sprite=0>", 60);
  // The bar and its fill are two nested images: the fill is 20 units narrower and 16 units lower
  // than its 700 by 50 frame, and is drawn to 60 percent.
  UIRect* bar = image(*canvas, {0, 760}, {700, 50}, "rounded_rect", ImageType::Sliced);
  UIRect* fill = image(*bar, {0, 0}, {680, 34}, nullptr, ImageType::Filled);
  fill->GetComponent<Image>()->SetFillAmount(0.6f);
  // Five items with four gaps of 10 fit the row exactly: 1040 - 40 = 1000, or 200 for each, the
  // width the items are created with. A change to the item count or the spacing changes that
  // share.
  UIRect* row = CreateRect(*canvas, "Upgrades", {1040, 260});
  row->anchoredPosition = {0, -780};
  auto* layout = row->sceneObject().AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 10;
  layout->controlChildWidth = layout->childForceExpandWidth = true;
  for (int i = 0; i < 5; ++i) {
    UIRect* item = image(*row, {0, 0}, {200, 260}, "rounded_rect", ImageType::Sliced);
    item->sceneObject().AddComponent<Button>();
    // The names run from sword_1 to sword_5. The joined string is a temporary that lives until the
    // end of this statement, so its pointer is good for the call itself and no longer.
    image(*item, {0, 40}, {110, 110}, ("sword_" + std::to_string(i + 1)).c_str(), ImageType::Simple);
    text(*item, {0, -50}, {190, 60}, "Level 3", 36);
    text(*item, {0, -100}, {190, 60}, "<color=#FFD23F>1.2k</color> <sprite=0>", 40);
  }
  UIRect* popup = image(*canvas, {0, 0}, {900, 900}, "rounded_rect", ImageType::Sliced);
  image(*popup, {0, 250}, {400, 400}, "sun_rays", ImageType::Simple);
  UIRect* coin = image(*popup, {0, 250}, {200, 200}, "coin", ImageType::Filled);
  coin->GetComponent<Image>()->fillMethod = FillMethod::Radial360;
  coin->GetComponent<Image>()->SetFillAmount(0.7f);
  // Nested underline, colour and size tags across a line break make this the heaviest text of the
  // screen to parse and lay out.
  text(*popup, {0, 20}, {800, 200},
       "Increases gate limit from\n<u><color=#333333>10</color></u> to <u><color=#119900> <size=45>20</size></color></u>", 52);
  // The sign of x picks the label as well as the side: "No thanks" at -220, "Claim" with its icon
  // at 220. The centres are 440 apart and the buttons 380 wide, which leaves a gap of 60 between
  // them.
  for (float x : {-220.f, 220.f}) {
    UIRect* button = image(*popup, {x, -300}, {380, 140}, "rounded_rect", ImageType::Sliced);
    button->sceneObject().AddComponent<Button>();
    text(*button, {0, 0}, {360, 120}, x < 0 ? "No thanks" : "Claim <sprite=0>", 56);
  }
  UIRect* toggle = image(*popup, {0, -120}, {100, 100}, "circle", ImageType::Simple);
  toggle->sceneObject().AddComponent<Toggle>();
  image(*canvas, {200, -300}, {180, 180}, "tap_ring", ImageType::Simple);
  image(*canvas, {230, -340}, {180, 180}, "hand_open", ImageType::Simple);
}

// Fills an empty scene with a load set by the two counts; the flags add the game screen or swap
// plain labels for rich ones. With both counts at zero what remains is the render system, the
// camera and the sun, which is the baseline main measures first.
void BuildScene(engine::Scene& scene, int boxes, int texts, bool withUi = false, bool richTexts = false) {
  // The scope lives until the function returns, so the whole scene, UI included, is made inside
  // it, and it has closed before Measure steps the first frame.
  engine::Scene::BuildScope build(scene);
  scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
  engine::SceneObject* cameraObject = scene.CreateObject("Camera");
  cameraObject->transform().SetPosition({0.f, 8.f, -12.f});
  cameraObject->transform().LookAt({0.f, 0.f, 20.f});
  cameraObject->AddComponent<engine::Camera>();
  scene.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->transform().SetEulerAngles({50.f, -30.f, 0.f});
  // The boxes share four materials and one mesh, so the count of distinct materials stays the same
  // when the number of boxes doubles. Red rises from 0.3 to 0.9 while green falls from 0.8 to
  // 0.35.
  std::shared_ptr<engine::Material> materials[4];
  for (int i = 0; i < 4; ++i)
    materials[i] = engine::Material::Create(engine::ShaderKind::Lit, {0.3f + 0.2f * i, 0.8f - 0.15f * i, 0.4f, 1.f});
  for (int i = 0; i < boxes; ++i) {
    engine::SceneObject* box = scene.CreateObject("Box");
    // Rows of ten boxes, 1.6 apart from x = -7.2 to 7.2, each row 2 further along z. The integer
    // division picks the row: box 299 is in column 9 of row 29, at x = 7.2 and z = 58; with 600
    // boxes the last row is at z = 118.
    box->transform().SetPosition({(i % 10) * 1.6f - 7.2f, 0.5f, (i / 10) * 2.f});
    box->AddComponent<engine::MeshRenderer>(engine::SharedMesh(engine::Shape::Box), materials[i % 4]);
  }
  for (int i = 0; i < texts; ++i) {
    engine::SceneObject* label = scene.CreateObject("Label");
    // Rows of five labels, from x = -6 to 6, each row 6 further away: label 49 stands at z = 54,
    // label 99 at z = 114.
    label->transform().SetPosition({(i % 5) * 3.f - 6.f, 2.f, (i / 5) * 6.f});
    auto* text = label->AddComponent<engine::Text3D>();
    // The number grows by 7 with the index, so no two labels of a scene hold the same string:
    // label 0 shows 3 and label 49 shows 346. The rich form adds a colour tag and an inline sprite
    // to the same number.
    text->text = richTexts ? "<color=#FFD23F>+" + std::to_string(i * 7 + 3) + "</color> <sprite=0>"
                           : "x" + std::to_string(i * 7 + 3);
    text->faceCamera = true;
  }
  if (withUi) BuildFullUi(scene);
}

struct Figures {
  // Times are in milliseconds. The mean, median and 95th percentile cover the whole frame with the
  // GL work finished; cpuMs is a mean that stops before the wait for GL.
  double meanMs = 0, medianMs = 0, p95Ms = 0, cpuMs = 0, allocations = 0;  // allocations per frame
  // Counts from the last measured frame, not an average over the run.
  engine::Renderer::FrameStats stats;
};

// Builds a scene of its own for one load, warms it up for 10 frames and times 120 more. The
// platform must be open already, since the frames make GL calls. The scene is destroyed on return,
// so one load leaves no objects behind for the next.
Figures Measure(engine::SdlPlatform& platform, int boxes, int texts, bool withUi = false, bool richTexts = false) {
  engine::Scene scene;
  scene.MakeCurrent();
  BuildScene(scene, boxes, texts, withUi, richTexts);
  double cpuTotal = 0;
  // One frame under two clocks: this inner one feeds cpuTotal and stops once the renderer has
  // finished submitting, while the loop below times the whole call, including glFinish and
  // Present.
  auto frame = [&] {
    const auto start = std::chrono::steady_clock::now();
    scene.Step(1.f / 60.f);
    engine::Renderer::Current().FinishFrame();
    cpuTotal += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    glFinish();  // count the GL work, not only its submission
    platform.Present();
  };
  for (int i = 0; i < 10; ++i) frame();  // shaders compiled, meshes uploaded
  std::vector<double> ms;
  // Reserved before the allocation counter is read, so that storing the 120 samples adds nothing
  // to the allocations per frame.
  ms.reserve(120);
  // Drops the CPU time of the warm-up frames, which the lambda has been adding up as well.
  cpuTotal = 0;
  const std::uint64_t allocationsBefore = engine::alloc::Allocations();
  for (int i = 0; i < 120; ++i) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Figures f;
  // Whatever is allocated between the two readings is shared out over the 120 frames, so a single
  // allocation in the whole run shows as 0.01.
  f.allocations = static_cast<double>(engine::alloc::Allocations() - allocationsBefore) / static_cast<double>(ms.size());
  f.stats = engine::Renderer::Current().LastFrameStats();
  f.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
  f.cpuMs = cpuTotal / ms.size();
  // The percentiles are read by position and need sorted samples. Of 120, the median is index 60,
  // the upper of the two middle ones, and the 95th percentile is index 114, with five samples
  // after it. Multiplying before dividing keeps the integer index exact.
  std::sort(ms.begin(), ms.end());
  f.medianMs = ms[ms.size() / 2];
  f.p95Ms = ms[ms.size() * 95 / 100];
  return f;
}

}  // namespace

int main() {
  engine::SetLogLevel(engine::LogLevel::Warning);
  content::HandInGameSprites();
  engine::ui::InstallWorldTextLayout();
  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  engine::AppOptions options;
  options.mode = engine::RunMode::Offscreen;
  options.width = 720;
  options.height = 1280;
  // An empty string means the platform opened; otherwise it holds the reason, and the exit code 1
  // tells a script that no figures were made.
  if (const std::string error = platform.Open(options); !error.empty()) {
    std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    return 1;
  }
  // glGetString needs a current GL context, so the header can be printed only after Open has
  // succeeded. The renderer's name shows which machine or software driver the figures belong to.
  std::printf("bench_render: offscreen %dx%d, %s\n", platform.Width(), platform.Height(),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // The cost of a frame with no boxes or texts, to be read as the fixed part of the figures that
  // follow.
  const Figures empty = Measure(platform, 0, 0);
  std::printf("  %-22s mean %6.2f ms (camera, sky and nothing else)\n", "empty scene", empty.meanMs);
  const Figures base = Measure(platform, 300, 50);
  const Figures twice = Measure(platform, 600, 100);
  const Figures withUi = Measure(platform, 300, 50, true);
  const Figures notes = Measure(platform, 300, 100, false, true);
  // The pairs must have one type for the braced list to compile: string literals decay to const
  // char* in std::pair, so names of different lengths still match.
  for (const auto& [name, f] : {std::pair{"300 boxes + 50 texts", base}, std::pair{"600 boxes + 100 texts", twice},
                                std::pair{"300 + 50 + full UI", withUi}, std::pair{"300 + 100 rich texts", notes}})
    std::printf("  %-22s mean %6.2f ms  median %6.2f ms  p95 %6.2f ms  cpu %5.2f ms  (%.0f%% of the 16.67 ms budget)  "
                "%d draw calls  %d triangles\n",
                name, f.meanMs, f.medianMs, f.p95Ms, f.cpuMs, 100.0 * f.meanMs / kBudgetMs, f.stats.drawCalls,
                f.stats.triangles);
  for (const auto& [name, f] : {std::pair{"300 boxes + 50 texts", base}, std::pair{"300 + 50 + full UI", withUi},
                                std::pair{"300 + 100 rich texts", notes}})
    std::printf("  %-22s %.2f heap allocations per frame; draws: %s\n", name, f.allocations,
                engine::Renderer::DescribeDrawKinds(f.stats).c_str());
  // Close to 2 means the cost follows the load; a lower figure means part of the frame is fixed.
  // For example, 4 ms growing to 7 ms prints 1.75.
  std::printf("  cost at 2x load / 1x load: %.2f\n", twice.meanMs / base.meanMs);
  // Both runs hold the same 300 boxes and 50 texts, so the difference of their means is what the
  // UI adds.
  std::printf("  full UI adds %.2f ms (%.0f%% of the budget)\n", withUi.meanMs - base.meanMs,
              100.0 * (withUi.meanMs - base.meanMs) / kBudgetMs);
  return 0;
}
