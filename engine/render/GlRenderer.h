#pragma once
// GlRenderer: the GL 3.3 core (or GLES 3.0) backend of Renderer. Made by the window platform once
// its context is current; every call must happen with that context current, and the renderer must
// be destroyed before the context.
//
// One frame: RenderScene draws the sky, the opaque meshes (instanced in batches of equal mesh and
// submesh whose materials differ at most in colour, which goes per instance), then everything
// blended back to front (transparent meshes, world texts, sprites, particles) in as few batches as
// keep that order wherever two draws cover the same pixels (BlendedBatches), and the debug lines.
// FinishFrame adds the world canvases and the overlay lists. LastFrameStats breaks the draw calls
// down by kind.
// Without a camera (or without RenderScene) the frame is the "alive" frame: sky and frame counter.
// BeginFrame fences the frame just shown; at most two frames are in flight, so a run that never
// waits for vsync (offscreen) does not let the driver queue frames, and their memory, without end.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/render/BlendedBatches.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Camera;
class Mesh;

// What a mesh batch draws with: each value from the renderer's property block when it holds it, else
// from the material. It picks the shader variant and sets the uniforms.
struct MaterialInputs {
  TextureSlot main, mask;
  bool hasMask = false, shine = false;
  glm::vec4 secondary{0.f};
  float dissolve = 1.f, shineLocation = 0.f;
};

class GlRenderer final : public Renderer {
 public:
  // Builds programs and buffers in the current context; `error` is set (and the renderer unusable)
  // when a shader does not compile.
  GlRenderer(int width, int height, std::string& error);
  ~GlRenderer() override;

  bool Draws() const override { return true; }
  TextureId CreateTexture(const ImageRGBA& image, bool filtered = true) override;
  void UpdateTexture(TextureId id, const ImageRGBA& image) override;
  void DestroyTexture(TextureId id) override;
  void SubmitOverlay(const DrawList2D& list) override;
  void SubmitWorld2D(const DrawList2D& list, const glm::mat4& localToWorld) override;
  void RenderScene(Scene& scene) override;
  void FinishFrame() override;
  void BeginFrame() override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  FrameStats LastFrameStats() const override { return last_; }

  void SetDrawableSize(int width, int height);
  // The current back buffer, top row first, alpha forced to 255.
  ImageRGBA ReadPixels() const;

 private:
  struct GpuMesh;
  struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool filtered = true;
  };
  struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 color2;
    float round = 0.f;  // 1: a soft round dot of the vertex colour, no texture (particles)
  };
  struct Instance {
    glm::mat4 model;
    glm::vec3 normal0, normal1, normal2;
    glm::vec4 color;
  };
  struct MeshItem;
  struct SpriteBucket {
    GLuint texture = 0;
    DrawKind kind = DrawKind::WorldText;  // Particles when only particles went in
    std::vector<SpriteVertex> vertices;
    std::vector<std::uint32_t> indices;
  };
  struct BlendedEntry {
    float depth;
    int kind;  // 0 mesh item, 1 world text, 2 particle system, 3 world sprite
    const void* object;
    std::uint32_t part;   // texts: the glyph command
    std::uint32_t order;  // the place it was added at, for equal depths
    ScreenRect rect;      // what it may cover on screen
    std::uint64_t tag;    // text parts and sprites: their texture + 1; others 0
  };
  // Where a text's glyph list (pixels, y down) lies in the world.
  struct TextBasis {
    glm::vec3 origin, right, up;
    float unitsPerPixel;
    glm::vec3 At(const glm::vec2& pixel) const {
      return origin + right * (pixel.x * unitsPerPixel) - up * (pixel.y * unitsPerPixel);
    }
  };
  struct World2D {
    DrawList2D list;
    glm::mat4 localToWorld;
  };
  struct ViewState {
    glm::mat4 view{1.f}, viewProjection{1.f};
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, position{0.f}, forward{0, 0, 1};
    bool fog = false;
    float fogStart = 0.f, fogEnd = 1.f;
    glm::vec3 fogColor{1.f};
  };

  // What this frame's 3D pass draws, from one walk over the scene (kept to reuse the buffers).
  struct FrameSet {
    Camera* camera = nullptr;
    const class DirectionalLight* light = nullptr;
    std::vector<class MeshRenderer*> meshes;
    std::vector<class Text3D*> texts;
    std::vector<class SpriteRenderer*> sprites;
    std::vector<class ParticleSystem*> particles;
  };
  void CollectScene(Scene& scene);

  static void OnMeshDestroyed(std::uint64_t id);
  GpuMesh* Upload(const Mesh& mesh);
  GLuint TextureOrWhite(TextureId id) const;
  GlProgram& MeshProgram(const Material& material, const MaterialInputs& inputs);
  void DrawSky(const glm::vec4& top, const glm::vec4& bottom);
  void DrawAliveFrame();
  static bool SameBatch(const MeshItem& a, const MeshItem& b, bool winding);
  void DrawMeshBatch(const MeshItem* items, std::size_t count, DrawKind kind);
  void SetMaterialUniforms(GlProgram& program, const MaterialInputs& inputs);
  void SetFogUniforms(GlProgram& program, bool on);
  void SetSpriteMaterial(const Material* material, const glm::vec4& uvRect);
  void FlushSprites(DrawKind kind, GLuint texture, bool fog, const glm::mat4& matrix, GLenum mode = GL_TRIANGLES);
  // `toView` takes the list's positions into view space (fog depth of world canvases).
  void DrawList(const DrawList2D& list, const glm::mat4& matrix, bool screen, const glm::mat4& toView = glm::mat4(1.f));
  TextBasis TextBasisOf(const class Text3D& text) const;
  static void SpriteCorners(const class SpriteRenderer& sprite, glm::vec3 corners[4]);
  void ParticleCorners(const class ParticleSystem& system, const struct Particle& p, glm::vec3 corners[4]) const;
  // What a blended entry (kind as in BlendedEntry) may cover on screen.
  ScreenRect ScreenRectOf(int kind, const void* object, std::uint32_t part) const;
  std::uint64_t BucketTagOf(int kind, const void* object, std::uint32_t part) const;
  // One glyph command of a text.
  void AddTextQuads(const class Text3D& text, std::uint32_t part);
  void FlushTextBuckets();
  // The bucket of `texture` (made on first use), from now on the last one used.
  SpriteBucket* BucketFor(GLuint texture, DrawKind kind);
  void AddSpriteQuad(const class SpriteRenderer& sprite);
  void DrawGizmos();
  void AddParticleQuads(const class ParticleSystem& system);
  void CountDraw(DrawKind kind, std::size_t indices, std::size_t instances, GLenum mode);
  void FreePendingMeshes();
  void LimitFramesInFlight();

  int width_, height_;
  GlProgram meshPrograms_[6];  // per shader kind (ProgramIndex), then again for plain materials (+3)
  GlProgram sprite_, sky_;
  GLuint emptyVao_ = 0, instanceBuffer_ = 0;
  GLuint spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
  GLuint whiteTexture_ = 0;
  std::unordered_map<std::uint32_t, GpuTexture> textures_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::vector<std::uint64_t> destroyedMeshes_;

  // Frame state.
  std::vector<DrawList2D> overlays_;
  std::vector<World2D> world2D_;
  std::size_t overlayCount_ = 0, world2DCount_ = 0;  // this frame's lists; slots past them are spare
  std::vector<MeshItem> items_;  // opaque
  std::vector<MeshItem> blendedItems_;
  std::vector<BlendedEntry> blended_;
  std::vector<Instance> instances_;
  std::vector<SpriteVertex> spriteVertices_;
  std::vector<std::uint32_t> spriteIndices_;
  std::vector<SpriteBucket> textBuckets_;
  int lastBucket_ = -1;                  // the bucket this run last added to (-1: none yet)
  std::vector<MeshItem> blendedRun_;    // blended meshes drawn in one call
  BlendedBatches blendedBatches_;
  ViewState viewState_;
  FrameSet frame_;
  DrawList2D aliveList_;
  TextLayoutResult aliveLayout_;
  bool sceneDrawn_ = false, hasCamera_ = false, finished_ = false;
  FrameStats current_, last_;
  long long frameCounter_ = 0;
  static constexpr int kMaxFramesInFlight = 2;
  GLsync fences_[kMaxFramesInFlight] = {};
  int fenceCount_ = 0;
};

}  // namespace engine
