// bench_ui: the CPU cost of the UI's frame (layout, pointer routing and filling the canvas's draw
// list) for a screen of 60 widgets: 30 images and 30 rich texts, 20 of which change every frame (a
// money counter, timers). Headless: the UI fills its lists without a GL renderer, so the figure is
// the UI's own work. Prints milliseconds per frame against the 60 fps budget; figures only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "bench/BenchShared.h"
#include "content/templates/GameSprites.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

struct Figures {
  double meanMs = 0, medianMs = 0, p95Ms = 0;
  std::size_t vertices = 0;
};

// Builds a fresh scene with one canvas of `widgets` widgets and times its frames. Every second
// widget is a text, so `changing` has an effect only up to half of `widgets`: 60 widgets hold 30
// texts.
Figures Measure(int widgets, int changing) {
  using namespace engine::ui;
  engine::Scene scene;
  scene.MakeCurrent();
  UISystem& ui = UISystem::Install(scene);
  ui.SetWindowSizeOverride(glm::vec2(540.f, 960.f));
  std::vector<Text*> texts;
  {
    engine::Scene::BuildScope build(scene);
    UIRect* canvas = CreateCanvas(scene, "Canvas");
    for (int i = 0; i < widgets; ++i) {
      UIRect* r = CreateRect(*canvas, "Widget", {300.f, 80.f});
      // Three columns 340 apart and rows 90 apart: widget 4 lands in column 1, row 1, at (0,
      // -810).
      r->anchoredPosition = {static_cast<float>((i % 3) * 340 - 340), static_cast<float>((i / 3) * 90 - 900)};
      if (i % 2 == 0) {
        auto* image = r->sceneObject().AddComponent<Image>();
        image->SetSprite(i % 4 == 0 ? "rounded_rect" : "coin");
        image->type = i % 4 == 0 ? ImageType::Sliced : ImageType::Simple;
      } else {
        auto* text = r->sceneObject().AddComponent<Text>();
        text->fontSize = 40.f;
        text->SetText("<color=#FFD23F>1.2k</color> <sprite=0>");
        texts.push_back(text);
      }
    }
  }
  int frameNumber = 0;
  Canvas* canvas = nullptr;
  for (Canvas* c : scene.FindAllOfType<Canvas>()) canvas = c;
  auto frame = [&] {
    ++frameNumber;
    // The frame number goes into the string, so a changing text differs from the frame before:
    // text 0 shows 7, then 14, then 21.
    for (int i = 0; i < changing && i < static_cast<int>(texts.size()); ++i)
      texts[static_cast<std::size_t>(i)]->SetText(engine::Str("<color=#FFD23F>", frameNumber * 7 + i, "</color> <sprite=0>"));
    scene.Step(1.f / 60.f);
    ui.Draw(false);
  };
  // Thirty untimed frames first, so one-off work in the opening frames stays out of the figures.
  for (int i = 0; i < 30; ++i) frame();
  std::vector<double> ms;
  for (int i = 0; i < 600; ++i) {
    // The timed span covers making the new strings as well as the scene's step and the draw.
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Figures f;
  f.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  // The picks below need sorted samples. Of 600, the median is entry 300 and the 95th percentile
  // entry 570; multiplying by 95 before dividing keeps integer division from cutting the fraction
  // to 0.
  std::sort(ms.begin(), ms.end());
  f.medianMs = ms[ms.size() / 2];
  f.p95Ms = ms[ms.size() * 95 / 100];
  // Taken from the draw list as the last frame left it, or 0 if the scene held no canvas.
  f.vertices = canvas ? canvas->DrawList().Vertices().size() : 0;
  return f;
}

}  // namespace

int main() {
  engine::SetLogLevel(engine::LogLevel::Warning);
  content::HandInGameSprites();
  const Figures still = Measure(60, 0);
  const Figures changing = Measure(60, 20);
  const Figures twice = Measure(120, 40);
  std::printf("bench_ui: headless UI frame (layout, pointer, draw lists)\n");
  for (const auto& [name, f] : {std::pair{"60 widgets, still", still}, std::pair{"60 widgets, 20 texts change", changing},
                                std::pair{"120 widgets, 40 change", twice}})
    std::printf("  %-28s mean %7.3f ms  median %7.3f ms  p95 %7.3f ms  (%.1f%% of the 16.67 ms budget)  %zu vertices\n",
                name, f.meanMs, f.medianMs, f.p95Ms, 100.0 * f.meanMs / kBudgetMs, f.vertices);
  // Both the widgets and the changing texts double between these two runs, so a ratio near 2 means
  // the cost grows in line with the load.
  std::printf("  cost at 2x load / 1x load: %.2f\n", twice.meanMs / changing.meanMs);
  bench::Figure("ui.still_ms", still.medianMs);
  bench::Figure("ui.changing_ms", changing.medianMs);
  return 0;
}
