#pragma once
// DrawingRenderer: a renderer that says it draws, as a window's does, and draws nothing, for tests of
// what only happens while something is shown (poses of characters culled when nothing is seen).
// Installed for its lifetime.
#include "engine/render/Renderer.h"

namespace testing_support {

class DrawingRenderer final : public engine::Renderer {
 public:
  DrawingRenderer() { Install(this); }
  ~DrawingRenderer() override { Install(nullptr); }
  DrawingRenderer(const DrawingRenderer&) = delete;
  DrawingRenderer& operator=(const DrawingRenderer&) = delete;

  bool Draws() const override { return true; }
  engine::TextureId CreateTexture(const engine::ImageRGBA&, bool) override { return {}; }
  void UpdateTexture(engine::TextureId, const engine::ImageRGBA&) override {}
  void DestroyTexture(engine::TextureId) override {}
  void SubmitOverlay(const engine::DrawList2D&) override {}
  void SubmitWorld2D(const engine::DrawList2D&, const glm::mat4&) override {}
  void RenderScene(engine::Scene&) override {}
  void FinishFrame() override {}
  void BeginFrame() override {}
  int Width() const override { return 540; }
  int Height() const override { return 960; }
  FrameStats LastFrameStats() const override { return {}; }
};

}  // namespace testing_support
