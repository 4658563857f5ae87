#include "engine/render/Renderer.h"

#include "engine/render/DebugDraw.h"

namespace engine {
namespace {
Renderer* g_installed = nullptr;
std::uint64_t g_epoch = 1;

std::string& Title() {
  static std::string title;
  return title;
}

NullRenderer& FallbackRenderer() {
  static NullRenderer renderer;
  return renderer;
}
}  // namespace

Renderer::~Renderer() {
  if (g_installed == this) {
    g_installed = nullptr;
    ++g_epoch;
  }
}

Renderer& Renderer::Current() { return g_installed ? *g_installed : FallbackRenderer(); }

void Renderer::Install(Renderer* renderer) {
  g_installed = renderer;
  ++g_epoch;
}

std::uint64_t Renderer::Epoch() { return g_epoch; }

void Renderer::SetAliveFrameTitle(std::string title) { Title() = std::move(title); }
const std::string& Renderer::AliveFrameTitle() { return Title(); }

TextureId Renderer::NewTextureId() {
  static std::uint32_t next = 1;
  return TextureId{next++};
}

TextureId NullRenderer::CreateTexture(const ImageRGBA& /*image*/, bool /*filtered*/) { return NewTextureId(); }
void NullRenderer::UpdateTexture(TextureId /*id*/, const ImageRGBA& /*image*/) {}
void NullRenderer::DestroyTexture(TextureId /*id*/) {}
void NullRenderer::SubmitOverlay(const DrawList2D& /*list*/) { ++submittedLists_; }
void NullRenderer::SubmitWorld2D(const DrawList2D& /*list*/, const glm::mat4& /*localToWorld*/) { ++submittedLists_; }
// Nothing is drawn, but timed debug lines still expire.
void NullRenderer::RenderScene(Scene& /*scene*/) { DebugDraw::Collect(); }

}  // namespace engine
