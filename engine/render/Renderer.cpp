#include "engine/render/Renderer.h"

namespace engine {
namespace {
Renderer* g_installed = nullptr;

NullRenderer& FallbackRenderer() {
  static NullRenderer renderer;
  return renderer;
}
}  // namespace

Renderer::~Renderer() {
  if (g_installed == this) g_installed = nullptr;
}

Renderer& Renderer::Current() { return g_installed ? *g_installed : FallbackRenderer(); }

void Renderer::Install(Renderer* renderer) { g_installed = renderer; }

TextureId NullRenderer::CreateTexture(const ImageRGBA& /*image*/, bool /*filtered*/) { return TextureId{nextTexture_++}; }
void NullRenderer::UpdateTexture(TextureId /*id*/, const ImageRGBA& /*image*/) {}
void NullRenderer::DestroyTexture(TextureId /*id*/) {}
void NullRenderer::SubmitOverlay(const DrawList2D& /*list*/) { ++submittedLists_; }
void NullRenderer::SubmitWorld2D(const DrawList2D& /*list*/, const glm::mat4& /*localToWorld*/) { ++submittedLists_; }
void NullRenderer::RenderScene(Scene& /*scene*/) {}

}  // namespace engine
