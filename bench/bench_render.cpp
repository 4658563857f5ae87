// bench_render: the cost of one offscreen frame at 720x1280 with 300 lit boxes and 50 world texts,
// and the same at twice the load. Prints milliseconds per frame against the 60 fps budget and the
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

#include "engine/app/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

void BuildScene(engine::Scene& scene, int boxes, int texts) {
  engine::Scene::BuildScope build(scene);
  scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
  engine::SceneObject* cameraObject = scene.CreateObject("Camera");
  cameraObject->transform().SetPosition({0.f, 8.f, -12.f});
  cameraObject->transform().LookAt({0.f, 0.f, 20.f});
  cameraObject->AddComponent<engine::Camera>();
  scene.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->transform().SetEulerAngles({50.f, -30.f, 0.f});
  std::shared_ptr<engine::Material> materials[4];
  for (int i = 0; i < 4; ++i)
    materials[i] = engine::Material::Create(engine::ShaderKind::Lit, {0.3f + 0.2f * i, 0.8f - 0.15f * i, 0.4f, 1.f});
  for (int i = 0; i < boxes; ++i) {
    engine::SceneObject* box = scene.CreateObject("Box");
    box->transform().SetPosition({(i % 10) * 1.6f - 7.2f, 0.5f, (i / 10) * 2.f});
    box->AddComponent<engine::MeshRenderer>(engine::SharedMesh(engine::Shape::Box), materials[i % 4]);
  }
  for (int i = 0; i < texts; ++i) {
    engine::SceneObject* label = scene.CreateObject("Label");
    label->transform().SetPosition({(i % 5) * 3.f - 6.f, 2.f, (i / 5) * 6.f});
    auto* text = label->AddComponent<engine::Text3D>();
    text->text = "x" + std::to_string(i * 7 + 3);
    text->faceCamera = true;
  }
}

struct Figures {
  double meanMs = 0, medianMs = 0, p95Ms = 0;
  engine::Renderer::FrameStats stats;
};

Figures Measure(engine::SdlPlatform& platform, int boxes, int texts) {
  engine::Scene scene;
  scene.MakeCurrent();
  BuildScene(scene, boxes, texts);
  auto frame = [&] {
    scene.Step(1.f / 60.f);
    engine::Renderer::Current().FinishFrame();
    glFinish();  // count the GL work, not only its submission
    platform.Present();
  };
  for (int i = 0; i < 10; ++i) frame();  // shaders compiled, meshes uploaded
  std::vector<double> ms;
  for (int i = 0; i < 120; ++i) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Figures f;
  f.stats = engine::Renderer::Current().LastFrameStats();
  f.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
  std::sort(ms.begin(), ms.end());
  f.medianMs = ms[ms.size() / 2];
  f.p95Ms = ms[ms.size() * 95 / 100];
  return f;
}

}  // namespace

int main() {
  engine::SetLogLevel(engine::LogLevel::Warning);
  engine::SdlPlatform platform(engine::RunMode::Offscreen);
  engine::AppOptions options;
  options.mode = engine::RunMode::Offscreen;
  options.width = 720;
  options.height = 1280;
  if (const std::string error = platform.Open(options); !error.empty()) {
    std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    return 1;
  }
  std::printf("bench_render: offscreen %dx%d, %s\n", platform.Width(), platform.Height(),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  const Figures empty = Measure(platform, 0, 0);
  std::printf("  %-22s mean %6.2f ms (camera, sky and nothing else)\n", "empty scene", empty.meanMs);
  const Figures base = Measure(platform, 300, 50);
  const Figures twice = Measure(platform, 600, 100);
  for (const auto& [name, f] : {std::pair{"300 boxes + 50 texts", base}, std::pair{"600 boxes + 100 texts", twice}})
    std::printf("  %-22s mean %6.2f ms  median %6.2f ms  p95 %6.2f ms  (%.0f%% of the 16.67 ms budget)  "
                "%d draw calls  %d triangles\n",
                name, f.meanMs, f.medianMs, f.p95Ms, 100.0 * f.meanMs / kBudgetMs, f.stats.drawCalls, f.stats.triangles);
  std::printf("  cost at 2x load / 1x load: %.2f\n", twice.meanMs / base.meanMs);
  return 0;
}
