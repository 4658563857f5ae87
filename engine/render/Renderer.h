#pragma once
// Renderer: the drawing service of the engine, with a GL 3.3 backend (installed by the window and
// offscreen platforms) and a null backend (headless runs and tests).
//
// Contract:
// - Current() is the installed renderer, or a process-wide NullRenderer when none is installed.
//   The platform installs its GL renderer after the context exists and uninstalls it (Install(nullptr))
//   before the context goes away.
// - Textures: CreateTexture copies the image; the id stays valid until DestroyTexture. Id 0 is "none"
//   and draws as plain white. Destroying an unknown id is a no-op.
// - Per frame: the render scene system calls RenderScene(scene) once in the Render phase (3D pass);
//   UI and world labels are submitted with SubmitOverlay / SubmitWorld2D at any point of the frame
//   (before or after RenderScene). FinishFrame composes what is pending: world canvases (depth tested
//   against the 3D frame), then the overlay lists in submission order; the platform then runs the
//   overlay layers (debug console). The platform calls FinishFrame before a screenshot and before
//   showing the frame; a second call in the same frame does nothing. Lists are copied when submitted.
// - World canvases: a list vertex (x, y) in pixels, y down, is placed at localToWorld * (x, -y, 0),
//   so a canvas reads upright when its local +y is up. Clip rectangles apply to overlays only.
// - A frame without RenderScene, or a scene without an active camera, shows the "alive" frame: the
//   default sky gradient, the application's title (SetAliveFrameTitle; none by default) and a frame
//   counter.
#include <cstdint>
#include <string>

#include <glm/mat4x4.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/render/ImageRGBA.h"

namespace engine {

class Scene;

class Renderer {
 public:
  // The installed renderer, or the null backend unless a window platform installed the GL one.
  static Renderer& Current();
  // Installs `renderer` as Current (not owned); null returns to the null backend.
  static void Install(Renderer* renderer);
  // Changes each time a renderer is installed: textures made under another epoch are not valid.
  static std::uint64_t Epoch();
  virtual ~Renderer();
  // The title the alive frame shows above its counter.
  static void SetAliveFrameTitle(std::string title);
  static const std::string& AliveFrameTitle();

  // True when this renderer really draws (GL); false for the null backend.
  virtual bool Draws() const = 0;

  virtual TextureId CreateTexture(const ImageRGBA& image, bool filtered = true) = 0;
  virtual void UpdateTexture(TextureId id, const ImageRGBA& image) = 0;
  virtual void DestroyTexture(TextureId id) = 0;

  // Screen-space UI lists, drawn over the 3D frame of this frame in submission order.
  virtual void SubmitOverlay(const DrawList2D& list) = 0;
  // World-space canvases (labels on gates): the list's pixel units mapped through localToWorld,
  // depth tested, drawn after the opaque 3D pass.
  virtual void SubmitWorld2D(const DrawList2D& list, const glm::mat4& localToWorld) = 0;

  // The 3D pass of `scene` seen from its active camera (called by the render scene system).
  virtual void RenderScene(Scene& scene) = 0;
  // Composes the pending lists and overlay layers into the frame; once per frame (see above).
  virtual void FinishFrame() = 0;
  // Starts the next frame: forgets this frame's lists (called by the platform after showing it).
  virtual void BeginFrame() = 0;

  // Drawable size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // What a draw call drew, for the breakdown of a frame's calls.
  enum class DrawKind : int {
    Sky,            // the background gradient
    OpaqueMesh,     // one instanced batch of equal material, mesh and submesh
    BlendedMesh,    // a run of transparent meshes of equal material and mesh, back to front
    WorldText,      // world texts and sprites, one call per atlas in a run
    Particles,      // particle quads of a run of systems
    Debug,          // debug lines and gizmo solids
    WorldCanvas,    // world-space UI lists (labels on objects)
    Overlay,        // screen UI lists and the alive frame
    Count
  };
  static const char* DrawKindName(DrawKind kind);
  struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int byKind[static_cast<int>(DrawKind::Count)] = {};  // sums to drawCalls
    int Of(DrawKind kind) const { return byKind[static_cast<int>(kind)]; }
  };
  // "sky 1, opaque meshes 40, ...": the kinds that drew, in DrawKind order.
  static std::string DescribeDrawKinds(const FrameStats& stats);
  // Counts of the last finished frame.
  virtual FrameStats LastFrameStats() const = 0;

 protected:
  // Texture ids are unique across all renderers of the process, so an id kept from an earlier
  // renderer never names another texture in a later one (it draws as "none").
  static TextureId NewTextureId();
};

// Headless backend: hands out texture ids, keeps nothing drawn, never touches GL. Its size is the
// default portrait window so that layout code has a screen to work with.
class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(int width = 540, int height = 960) : width_(width), height_(height) {}
  bool Draws() const override { return false; }
  TextureId CreateTexture(const ImageRGBA& image, bool filtered = true) override;
  void UpdateTexture(TextureId id, const ImageRGBA& image) override;
  void DestroyTexture(TextureId id) override;
  void SubmitOverlay(const DrawList2D& list) override;
  void SubmitWorld2D(const DrawList2D& list, const glm::mat4& localToWorld) override;
  void RenderScene(Scene& scene) override;
  void FinishFrame() override {}
  void BeginFrame() override { submittedLists_ = 0; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  FrameStats LastFrameStats() const override { return {}; }

  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Lists submitted since the last BeginFrame (lets headless tests see that the UI submitted).
  int SubmittedLists() const { return submittedLists_; }

 private:
  int width_, height_;
  int submittedLists_ = 0;
};

}  // namespace engine
