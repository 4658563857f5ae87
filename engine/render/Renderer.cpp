/*
 * Keeps track of the current renderer and implements the null backend that stands in when none is
 * installed. Installing a renderer, or destroying the installed one, advances an epoch that Text3D
 * compares to notice that its cached quads hold outdated texture ids. The null backend draws
 * nothing, but it still hands out ids and counts submitted lists until BeginFrame resets the
 * count.
 */
#include "engine/render/Renderer.h"

#include "engine/render/DebugDraw.h"

namespace engine {
namespace {
Renderer* g_installed = nullptr;
std::uint64_t g_epoch = 1;

// Built on first use, so it is ready even if a title is set during static initialization.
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
  // Only the installed renderer resets the pointer, which would otherwise dangle; destroying any
  // other leaves Current() and the epoch unchanged.
  if (g_installed == this) {
    g_installed = nullptr;
    ++g_epoch;
  }
}

Renderer& Renderer::Current() { return g_installed ? *g_installed : FallbackRenderer(); }

void Renderer::Install(Renderer* renderer) {
  g_installed = renderer;
  // Advances even when the same pointer or null is installed, so compare epochs for equality, not
  // pointers.
  ++g_epoch;
}

std::uint64_t Renderer::Epoch() { return g_epoch; }

void Renderer::SetAliveFrameTitle(std::string title) { Title() = std::move(title); }
const std::string& Renderer::AliveFrameTitle() { return Title(); }

const char* Renderer::DrawKindName(DrawKind kind) {
  switch (kind) {
    case DrawKind::Sky: return "sky";
    case DrawKind::OpaqueMesh: return "opaque meshes";
    case DrawKind::BlendedMesh: return "blended meshes";
    case DrawKind::WorldText: return "world texts";
    case DrawKind::Particles: return "particles";
    case DrawKind::Debug: return "debug";
    case DrawKind::WorldCanvas: return "world canvases";
    case DrawKind::Overlay: return "overlays";
    case DrawKind::Count: break;
  }
  return "?";
}

std::string Renderer::DescribeDrawKinds(const FrameStats& stats) {
  std::string text;
  for (int kind = 0; kind < static_cast<int>(DrawKind::Count); ++kind) {
    // Kinds without calls are left out: one Sky and two Debug calls give "sky 1, debug 2".
    if (stats.byKind[kind] == 0) continue;
    if (!text.empty()) text += ", ";
    text += DrawKindName(static_cast<DrawKind>(kind));
    text += ' ';
    text += std::to_string(stats.byKind[kind]);
  }
  return text.empty() ? "none" : text;
}

TextureId Renderer::NewTextureId() {
  // Starts at 1 because id 0 means "none".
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
