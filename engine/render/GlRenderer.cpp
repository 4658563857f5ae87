// GL backend. Sections: resources (textures, meshes), the 3D pass (sky, opaque batches, blended
// entries, debug lines), 2D lists and the alive frame, frame bookkeeping.
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <typeinfo>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Font.h"
#include "engine/render/GlShaders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Live renderers; each frees its GPU copies of meshes destroyed elsewhere. They may be destroyed in
// any order.
std::vector<GlRenderer*>& LiveRenderers() {
  // Made on first use, so it is ready whenever the first renderer registers itself. The
  // constructor adds a renderer only once its set-up has succeeded, and the destructor takes it
  // out first.
  static std::vector<GlRenderer*> live;
  return live;
}

// Interleaved layout of a mesh's vertex buffer. Upload describes these fields to GL as attributes
// 0 to 3 by offset, so a field added or retyped here needs its SetFloatAttribute call changed with
// it.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
};

// Gives the place of a shader kind among the first three entries of meshPrograms_, in the order of
// kDefines in the constructor. MeshProgram adds 3 for the plain variant, and RenderScene uses the
// same number as its first sort key.
int ProgramIndex(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Lit: return 0;
    case ShaderKind::Unlit:
    case ShaderKind::Sky: return 1;
    default: return 2;  // blended kinds on meshes draw as transparent
  }
}

// Used for a renderer without materials or with a null entry. It is a static, so the pointer a
// MeshItem keeps to it stays good after the loop that collected the item.
const Material& DefaultMaterial() {
  static const Material material(ShaderKind::Lit, "Default");
  return material;
}

// Records one float attribute in the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER at the time of the call; both must be bound first. With `instanced` the divisor
// is 1, so the attribute moves on once per instance and not once per vertex.
void SetFloatAttribute(GLuint location, int components, std::size_t stride, std::size_t offset, bool instanced) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(location, instanced ? 1 : 0);
}

// Acts on the texture bound to the active unit. The filtered mode samples mipmaps, so such a
// texture is incomplete until glGenerateMipmap has run; the nearest mode needs only level 0.
void SetTextureParameters(bool filtered) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Inverse transpose for normals. A flattened object (a scale of 0 on one axis, as a pop-in tween
// starts) has no inverse: the flat axis is taken as the unit normal of the other two, so the faces
// it keeps are lit as a plane.
// The six planes of a view-projection (normals inward); a bounding sphere wholly outside one plane
// is not seen.
struct Frustum {
  // Each plane holds its unit normal in xyz and its offset in w, so dot(xyz, point) + w is a
  // signed distance in world units, positive on the inner side.
  glm::vec4 planes[6];
  // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the fourth row of
  // the matrix plus or minus one of the others. glm indexes by column first, hence m[0][0],
  // m[1][0], m[2][0], m[3][0] for the first row.
  static Frustum Of(const glm::mat4& m) {
    Frustum f;
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Dividing by the normal's length turns the plane values into true distances, which MaySee
    // needs to compare them with a radius.
    for (int i = 0; i < 6; ++i) f.planes[i] = planes[i] / glm::length(glm::vec3(planes[i]));
    return f;
  }
  // Tests the sphere around the mesh's local box after moving it to world space. With a radius of
  // 2, a centre 3 units behind a plane is rejected and one 1 unit behind it is kept. A sphere near
  // a frustum corner can pass though nothing of it is visible; that costs a draw and loses no
  // picture.
  bool MaySee(const Bounds& local, const glm::mat4& model) const {
    const glm::vec3 centre(model * glm::vec4(local.center, 1.f));
    // The columns of the model matrix are the object's axes, and the longest one scales the
    // radius. Extents of (1, 2, 2) have length 3, so a scale of (1, 1, 4) gives a radius of 12.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = glm::length(local.extents) * scale;
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// Turns the linear part of a model matrix into the one that carries normals. A flat axis is
// replaced before inverting: scales of (2, 0, 3) get (0, 1, 0) as their second column, and the
// result scales normals by (1/2, 1, 1/3).
glm::mat3 NormalMatrix(glm::mat3 linear) {
  for (int axis = 0; axis < 3; ++axis) {
    // Squared length, so an axis shorter than about 1e-6 counts as flat.
    if (glm::dot(linear[axis], linear[axis]) > 1e-12f) continue;
    // Taking the next two axes in cyclic order keeps the handedness of the basis, so the
    // substitute points the way the flattened axis would in an unmirrored object.
    const glm::vec3 n = glm::cross(linear[(axis + 1) % 3], linear[(axis + 2) % 3]);
    if (glm::dot(n, n) <= 1e-24f) return linear;  // a line or a point: nothing to light
    linear[axis] = glm::normalize(n);
    // One replacement is enough: had a second axis been flat too, the cross product would have
    // been zero and the function would have returned above.
    break;
  }
  return glm::transpose(glm::inverse(linear));
}

}  // namespace

// GPU copy of one mesh, kept in meshes_ under the mesh's id. `version` is the mesh version last
// uploaded; Upload refills the buffers when it differs from the mesh's own.
struct GlRenderer::GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::uint64_t version = 0;
  bool valid = true;  // every index names a vertex
  // Makes GL calls, so an entry of meshes_ may be erased only while the context is current.
  ~GpuMesh() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

// One submesh of one renderer, ready to draw. The pointers are borrowed from the scene's objects
// for the length of RenderScene. The matrix and colour are held by value because they go into the
// instance buffer.
struct GlRenderer::MeshItem {
  const Mesh* mesh;
  SubMesh range;
  const Material* material;
  const MaterialPropertyBlock* block;  // null when it batches (no block, or only _Color)
  glm::mat4 model;
  glm::vec4 color;
  float depth;
  bool mirrored;
  std::uint64_t state;  // the material's DrawStateHash
};

// Items one instanced call draws: equal mesh range and block, and materials that differ at most in
// their colour (it goes per instance). `winding` counts the mirrored flag too (culled passes).
bool GlRenderer::SameBatch(const MeshItem& a, const MeshItem& b, bool winding) {
  // DrawMeshBatch sets up the mesh, range, block and material from the first item alone, so
  // whatever it reads there has to be equal here. The hash comparison comes before DrawsLike and
  // settles most mismatches cheaply; DrawsLike then confirms that equal hashes are not a
  // collision.
  return a.mesh == b.mesh && a.range.firstIndex == b.range.firstIndex && a.range.indexCount == b.range.indexCount &&
         a.block == b.block && (!winding || a.mirrored == b.mirrored) && a.state == b.state &&
         a.material->DrawsLike(*b.material);
}

// ---------------------------------------------------------------------------------------------
// Set-up and resources

GlRenderer::GlRenderer(int width, int height, std::string& error) : width_(width), height_(height) {
  // The order is fixed by ProgramIndex: lit, unlit, blended, then the same three with PLAIN.
  // Program i + 3 must remain the plain form of program i.
  static constexpr const char* kDefines[6] = {"#define LIT 1\n", "", "#define BLENDED 1\n",
                                              "#define LIT 1\n#define PLAIN 1\n", "#define PLAIN 1\n",
                                              "#define BLENDED 1\n#define PLAIN 1\n"};
  // Building stops at the first failure. `error` must be empty on entry: text already in it would
  // skip the builds and be reported as a shader failure.
  for (int i = 0; i < 6 && error.empty(); ++i) error = meshPrograms_[i].Build(glsl::kMeshVertex, glsl::kMeshFragment, kDefines[i]);
  if (error.empty()) error = sprite_.Build(glsl::kSpriteVertex, glsl::kSpriteFragment);
  if (error.empty()) error = sky_.Build(glsl::kSkyVertex, glsl::kSkyFragment);
  if (!error.empty()) {
    error = "renderer: shader build failed: " + error;
    return;
  }
  // A core profile refuses to draw without a bound vertex array, even when no attribute is read;
  // DrawSky binds this empty one.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);

  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  glGenBuffers(1, &spriteIbo_);
  // The vertex array remembers the attribute layout and the index buffer binding. FlushSprites and
  // DrawList bind it and then only refill the two buffers.
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
  SetFloatAttribute(0, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position), false);
  SetFloatAttribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv), false);
  SetFloatAttribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color), false);
  SetFloatAttribute(3, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color2), false);
  SetFloatAttribute(4, 1, sizeof(SpriteVertex), offsetof(SpriteVertex, round), false);
  // Unbound so that a later bind of another index buffer does not replace the one recorded here.
  glBindVertexArray(0);

  // A single white texel that TextureOrWhite returns for an id it does not know. MeshProgram also
  // compares against its name to tell that a mesh is untextured.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetTextureParameters(false);

  // Sampler units are part of a program's state, so setting them once is enough: unit 0 for the
  // main texture and unit 1 for the mask, as SetMaterialUniforms binds them.
  for (int i = 0; i < 6; ++i) {
    meshPrograms_[i].Use();
    glUniform1i(meshPrograms_[i].Uniform(UniformId::MainTex), 0);
    glUniform1i(meshPrograms_[i].Uniform(UniformId::MaskTex), 1);
  }
  sprite_.Use();
  glUniform1i(sprite_.Uniform(UniformId::Texture), 0);
  glUniform1i(sprite_.Uniform(UniformId::MaskTex), 1);
  // Puts the sprite program into its state without a material. FlushSprites never touches these
  // uniforms and relies on this state, which DrawList restores after using a material.
  SetSpriteMaterial(nullptr, {0.f, 0.f, 1.f, 1.f});
  // Reached only when the shaders have built, so a renderer whose set-up failed is never in the
  // list.
  LiveRenderers().push_back(this);
  // The hook is one static function shared by the renderers; setting it again for a second
  // renderer changes nothing.
  Mesh::SetDestroyedHook(&GlRenderer::OnMeshDestroyed);
}

GlRenderer::~GlRenderer() {
  // Taken out before anything is freed, so a mesh destroyed from here on no longer queues its id
  // in this renderer.
  std::erase(LiveRenderers(), this);
  for (int i = 0; i < fenceCount_; ++i) glDeleteSync(fences_[i]);
  // Other renderers still need the hook, so only the last one to go removes it.
  if (LiveRenderers().empty()) Mesh::SetDestroyedHook(nullptr);
  // Runs the GpuMesh destructors now, inside this destructor, together with the other GL
  // deletions.
  meshes_.clear();
  for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.id);
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &spriteVbo_);
  glDeleteBuffers(1, &spriteIbo_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteVertexArrays(1, &emptyVao_);
}

void GlRenderer::OnMeshDestroyed(std::uint64_t id) {
  // The id is only queued: the GL objects are deleted by FreePendingMeshes at the start of
  // RenderScene, so destroying a mesh makes no GL call at that moment. A renderer that never
  // uploaded the mesh has nothing to free and skips the id.
  for (GlRenderer* renderer : LiveRenderers())
    if (renderer->meshes_.count(id)) renderer->destroyedMeshes_.push_back(id);
}

void GlRenderer::FreePendingMeshes() {
  // Erasing runs the GpuMesh destructor. An id that is no longer in the map is simply ignored.
  for (std::uint64_t id : destroyedMeshes_) meshes_.erase(id);
  destroyedMeshes_.clear();
}

// The entry is stored before UpdateTexture runs, because that looks the texture up by its id. With
// an empty image the id is still returned and the texture has no pixels until a later
// UpdateTexture supplies them.
TextureId GlRenderer::CreateTexture(const ImageRGBA& image, bool filtered) {
  GpuTexture texture;
  texture.filtered = filtered;
  glGenTextures(1, &texture.id);
  const TextureId id = NewTextureId();
  textures_[id.value] = texture;
  UpdateTexture(id, image);
  return id;
}

void GlRenderer::UpdateTexture(TextureId id, const ImageRGBA& image) {
  const auto it = textures_.find(id.value);
  // An unknown id or an empty image leaves what was there before untouched.
  if (it == textures_.end() || image.Empty()) return;
  GpuTexture& texture = it->second;
  texture.width = image.width;
  texture.height = image.height;
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Respecifies the whole level, so the new image may have a different size from the old one under
  // the same id.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  SetTextureParameters(texture.filtered);
  // The smaller levels still hold the previous image until they are rebuilt, so this follows each
  // upload of a filtered texture.
  if (texture.filtered) glGenerateMipmap(GL_TEXTURE_2D);
}

// Draws that still name this id afterwards get the white texture from TextureOrWhite. Destroying
// an unknown id does nothing.
void GlRenderer::DestroyTexture(TextureId id) {
  const auto it = textures_.find(id.value);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second.id);
  textures_.erase(it);
}

// Looks up by id at each use, so a holder of an id never keeps a GL name that may have been
// deleted.
GLuint GlRenderer::TextureOrWhite(TextureId id) const {
  const auto it = textures_.find(id.value);
  return it == textures_.end() ? whiteTexture_ : it->second.id;
}

// Returns the GPU copy of a mesh, creating it on first use and refilling it when the mesh's
// version has moved on. The caller must check `valid` before drawing. The pointer remains good
// until the entry is erased, since the map holds the GpuMesh through a unique_ptr.
GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
  auto& slot = meshes_[mesh.Id()];
  if (slot && slot->version == mesh.Version()) return slot.get();
  if (!slot) {
    // Done once per mesh: the attribute layout refers to buffers by name, so later uploads only
    // replace their contents.
    slot = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    SetFloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), false);
    SetFloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), false);
    SetFloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv), false);
    SetFloatAttribute(3, 4, sizeof(MeshVertex), offsetof(MeshVertex, color), false);
    // From here the attributes read the instance buffer shared by the meshes. DrawMeshBatch
    // refills it for each batch under the same name, so the vertex arrays need no change.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A 4x4 matrix attribute takes four locations, one per column: locations 4 to 7, at 0, 16, 32
    // and 48 bytes from the start of `model`.
    for (int column = 0; column < 4; ++column)
      SetFloatAttribute(4 + column, 4, sizeof(Instance), offsetof(Instance, model) + sizeof(glm::vec4) * column, true);
    SetFloatAttribute(8, 3, sizeof(Instance), offsetof(Instance, normal0), true);
    SetFloatAttribute(9, 3, sizeof(Instance), offsetof(Instance, normal1), true);
    SetFloatAttribute(10, 3, sizeof(Instance), offsetof(Instance, normal2), true);
    SetFloatAttribute(11, 4, sizeof(Instance), offsetof(Instance, color), true);
    // Bound while the mesh's vertex array is bound, which records it as that array's index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
  }
  const MeshData& data = mesh.Data();
  // Stored before the check below, so a mesh with bad indices is tested and logged once per
  // version and not on each draw.
  slot->version = mesh.Version();
  // An index past the vertices would make the GPU read outside the buffer: such a mesh is not drawn.
  slot->valid = std::all_of(data.indices.begin(), data.indices.end(),
                            [&](std::uint32_t i) { return i < data.positions.size(); });
  if (!slot->valid) {
    LogError(Str("renderer: mesh ", mesh.Id(), " has indices past its ", data.positions.size(),
                 " vertices; it is not drawn"));
    return slot.get();
  }
  std::vector<MeshVertex> vertices(data.positions.size());
  // Attribute lists may be shorter than the positions or missing: a vertex without its own value
  // gets an upward normal, uv (0, 0) and white.
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = data.positions[i];
    vertices[i].normal = i < data.normals.size() ? data.normals[i] : glm::vec3(0, 1, 0);
    vertices[i].uv = i < data.uvs.size() ? data.uvs[i] : glm::vec2(0.f);
    vertices[i].color = i < data.colors.size() ? data.colors[i] : glm::vec4(1.f);
  }
  // Binding the vertex array also selects the mesh's index buffer, the target of the second
  // glBufferData. The vertex buffer needs its own bind, as a vertex array does not record
  // GL_ARRAY_BUFFER.
  glBindVertexArray(slot->vao);
  glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return slot.get();
}

// ---------------------------------------------------------------------------------------------
// The 3D pass

void GlRenderer::CountDraw(DrawKind kind, std::size_t indices, std::size_t instances, GLenum mode) {
  ++current_.drawCalls;
  ++current_.byKind[static_cast<int>(kind)];
  // Only triangle draws add to the triangle count: 36 indices drawn for 10 instances count 120,
  // while debug lines count as a call and no triangles.
  if (mode == GL_TRIANGLES) current_.triangles += static_cast<int>(indices / 3 * instances);
}

// Paints the background with one three-vertex draw and no vertex buffer. Depth is neither tested
// nor written, so the scene that follows draws over it. It leaves depth testing, blending and
// culling off; DrawAliveFrame draws its text with depth testing and culling as left here.
void GlRenderer::DrawSky(const glm::vec4& top, const glm::vec4& bottom) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  sky_.Use();
  glUniform4fv(sky_.Uniform(UniformId::Top), 1, &top.x);
  glUniform4fv(sky_.Uniform(UniformId::Bottom), 1, &bottom.x);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  CountDraw(DrawKind::Sky, 3, 1, GL_TRIANGLES);
}

// Fog needs both the caller's wish and the camera's setting. glUniform acts on the program in use,
// so `program` must be current, and viewState_ must already hold this frame's values.
void GlRenderer::SetFogUniforms(GlProgram& program, bool on) {
  glUniform1i(program.Uniform(UniformId::FogOn), on && viewState_.fog ? 1 : 0);
  glUniform2f(program.Uniform(UniformId::FogRange), viewState_.fogStart, viewState_.fogEnd);
  glUniform3fv(program.Uniform(UniformId::FogColor), 1, &viewState_.fogColor.x);
}

namespace {
// Merges a material with a renderer's property block, property by property: a value in the block
// wins, otherwise the material's is taken. A texture is replaced as a whole slot, so its tiling
// and offset come from the same source as the texture.
MaterialInputs ResolveMaterial(const Material& material, const MaterialPropertyBlock* block) {
  auto slot = [&](PropertyId name) {
    return block && block->HasTexture(name) ? block->GetTexture(name) : material.GetTexture(name);
  };
  auto value = [&](PropertyId name, float fallback) {
    return block && block->HasFloat(name) ? block->GetFloat(name) : material.GetFloat(name, fallback);
  };
  MaterialInputs in;
  in.main = slot(property::kMainTex);
  in.mask = slot(property::kDoubleColorMap);
  in.hasMask = (block && block->HasTexture(property::kDoubleColorMap)) || material.HasTexture(property::kDoubleColorMap);
  in.secondary = block && block->HasColor(property::kSecondaryColor) ? block->GetColor(property::kSecondaryColor)
                                                                     : material.GetColor(property::kSecondaryColor);
  // Whether a shine position was set is kept apart from its value, because an unset one is passed
  // to the shader as -1 and 0 is a real position.
  in.shine = (block && block->HasFloat(property::kShineLocation)) || material.HasFloat(property::kShineLocation);
  in.dissolve = value(property::kDissolveValue, 1.f);
  in.shineLocation = in.shine ? value(property::kShineLocation, 0.f) : -1.f;
  return in;
}
}  // namespace

// `program` must be in use. Unit 0 is made active again after the mask is bound, because the other
// texture binds here expect to land on it.
void GlRenderer::SetMaterialUniforms(GlProgram& program, const MaterialInputs& in) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureOrWhite(in.main.texture));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, TextureOrWhite(in.mask.texture));
  glActiveTexture(GL_TEXTURE0);
  glUniform4f(program.Uniform(UniformId::MainST), in.main.tiling.x, in.main.tiling.y, in.main.offset.x, in.main.offset.y);
  glUniform4f(program.Uniform(UniformId::MaskST), in.mask.tiling.x, in.mask.tiling.y, in.mask.offset.x, in.mask.offset.y);
  glUniform1i(program.Uniform(UniformId::HasMask), in.hasMask ? 1 : 0);
  glUniform4fv(program.Uniform(UniformId::SecondaryColor), 1, &in.secondary.x);
  glUniform1f(program.Uniform(UniformId::Dissolve), in.dissolve);
  glUniform1f(program.Uniform(UniformId::Shine), in.shineLocation);
}

GlProgram& GlRenderer::MeshProgram(const Material& material, const MaterialInputs& in) {
  // The software rasteriser runs every line of a shader, taken or not: untextured, unmasked,
  // unshined, undissolved meshes take the plain variant.
  const bool plain = TextureOrWhite(in.main.texture) == whiteTexture_ && !in.hasMask && !in.shine && in.dissolve >= 1.f;
  // The plain forms follow the first three in the same order: an untextured unlit material takes 1
  // + 3 = 4, built with PLAIN alone.
  return meshPrograms_[ProgramIndex(material.Shader()) + (plain ? 3 : 0)];
}

// Draws `count` adjacent items with one instanced call. There must be at least one, and they must
// satisfy SameBatch: mesh, range, textures, uniforms and winding are read from the first, and the
// rest add only their matrix and colour.
void GlRenderer::DrawMeshBatch(const MeshItem* items, std::size_t count, DrawKind kind) {
  const MeshItem& first = items[0];
  GpuMesh* gpu = Upload(*first.mesh);
  // Nothing is drawn or counted for a mesh whose indices failed the check in Upload.
  if (!gpu->valid) return;
  const MaterialInputs inputs = ResolveMaterial(*first.material, first.block);
  GlProgram& program = MeshProgram(*first.material, inputs);
  program.Use();
  SetMaterialUniforms(program, inputs);
  // A mirroring transform reverses the order of a triangle's corners on screen. Switching the
  // front face with it makes back-face culling remove the same faces as on an unmirrored object.
  glFrontFace(first.mirrored ? GL_CW : GL_CCW);
  instances_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Computed on the CPU once per instance, so the vertex shader receives the normal matrix as
    // three ready columns.
    const glm::mat3 normal = NormalMatrix(glm::mat3(items[i].model));
    instances_[i] = {items[i].model, normal[0], normal[1], normal[2], items[i].color};
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Gives the buffer new contents for each batch; draws already issued keep the data they were
  // issued with.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
  glBindVertexArray(gpu->vao);
  // GL takes the start of the range as a byte offset into the index buffer, and an index is 4
  // bytes: firstIndex 36 becomes offset 144.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(first.range.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<std::size_t>(first.range.firstIndex) * 4),
                          static_cast<GLsizei>(count));
  CountDraw(kind, first.range.indexCount, count, GL_TRIANGLES);
}

void GlRenderer::SetSpriteMaterial(const Material* material, const glm::vec4& uvRect) {
  // The sprite program is in use. Without a material: no two-colour map and no shine.
  const bool hasMask = material && material->HasTexture(property::kDoubleColorMap);
  const TextureSlot mask = hasMask ? material->GetTexture(property::kDoubleColorMap) : TextureSlot{};
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, TextureOrWhite(mask.texture));
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(sprite_.Uniform(UniformId::HasMask), hasMask ? 1 : 0);
  glUniform4f(sprite_.Uniform(UniformId::MaskST), mask.tiling.x, mask.tiling.y, mask.offset.x, mask.offset.y);
  glUniform4fv(sprite_.Uniform(UniformId::UvRect), 1, &uvRect.x);
  const bool shine = material && material->HasFloat(property::kShineLocation);
  // -1 stands for no shine, the same convention as in ResolveMaterial.
  glUniform1f(sprite_.Uniform(UniformId::Shine), shine ? material->GetFloat(property::kShineLocation) : -1.f);
}

// Uploads spriteVertices_ and spriteIndices_, draws them in one call and empties them, so the next
// user starts from nothing. `texture` is a GL name, not a TextureId. Blending, depth and culling
// are left as the caller set them.
void GlRenderer::FlushSprites(DrawKind kind, GLuint texture, bool fog, const glm::mat4& matrix, GLenum mode) {
  if (spriteIndices_.empty()) return;
  sprite_.Use();
  glUniformMatrix4fv(sprite_.Uniform(UniformId::Matrix), 1, GL_FALSE, &matrix[0][0]);
  glUniformMatrix4fv(sprite_.Uniform(UniformId::View), 1, GL_FALSE, &viewState_.view[0][0]);
  SetFogUniforms(sprite_, fog);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Must precede the index upload below: GL_ELEMENT_ARRAY_BUFFER refers to the index buffer of
  // whichever vertex array is bound.
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVertices_.size() * sizeof(SpriteVertex)),
               spriteVertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteIndices_.size() * sizeof(std::uint32_t)),
               spriteIndices_.data(), GL_STREAM_DRAW);
  glDrawElements(mode, static_cast<GLsizei>(spriteIndices_.size()), GL_UNSIGNED_INT, nullptr);
  CountDraw(kind, spriteIndices_.size(), 1, mode);
  // Clearing keeps the capacity, so later flushes of a similar size need no new memory.
  spriteVertices_.clear();
  spriteIndices_.clear();
}

namespace {
// Appends four corners, given in order around the quad, and the two triangles that share its
// first-to-third diagonal. With 4 vertices already present the indices are 4, 5, 6 and 4, 6, 7.
// `round` is 0 for ordinary quads and 1 for particles.
template <typename Vertex>
void PushQuad(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, const glm::vec3 corners[4],
              const glm::vec2 uvs[4], const glm::vec4& color, float round = 0.f) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color, glm::vec4(0.f), round});
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}
}  // namespace

// Gives the world origin and axes in which a text's glyphs are laid out. viewState_ must hold the
// current camera, since a camera-facing text takes its axes from there.
GlRenderer::TextBasis GlRenderer::TextBasisOf(const Text3D& text) const {
  const Transform& t = text.transform();
  TextBasis basis{t.Position(), {}, {}, text.UnitsPerPixel()};
  // A facing text ignores its own rotation but keeps its world scale, so the camera's axes are
  // scaled by hand. In the other branch TransformVector brings in rotation and scale together.
  if (text.faceCamera) {
    const glm::vec3 scale = t.LossyScale();
    basis.right = viewState_.right * scale.x;
    basis.up = viewState_.up * scale.y;
  } else {
    basis.right = t.TransformVector({1, 0, 0});
    basis.up = t.TransformVector({0, 1, 0});
  }
  return basis;
}

namespace {
// The vertices a glyph command uses: [first, last].
std::pair<std::uint32_t, std::uint32_t> VertexSpan(const DrawList2D& glyphs, const DrawCommand2D& command) {
  const std::vector<std::uint32_t>& indices = glyphs.Indices();
  // Starting from the extremes means a command without indices returns lowest above highest, and
  // the callers' loops from lowest to highest then do not run.
  std::uint32_t lowest = UINT32_MAX, highest = 0;
  for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
    lowest = std::min(lowest, indices[i]);
    highest = std::max(highest, indices[i]);
  }
  return {lowest, highest};
}
}  // namespace

// Copies one glyph command of a text into the bucket of its texture, with positions already in
// world space. That is what lets texts with different transforms share a draw call.
void GlRenderer::AddTextQuads(const Text3D& text, std::uint32_t part) {
  const DrawList2D& glyphs = text.Glyphs();
  const DrawCommand2D& command = glyphs.Commands()[part];
  const TextBasis basis = TextBasisOf(text);
  const std::vector<Vertex2D>& vertices = glyphs.Vertices();
  const std::vector<std::uint32_t>& indices = glyphs.Indices();
  // One bucket per texture (font atlas, sprite atlas).
  SpriteBucket* bucket = BucketFor(TextureOrWhite(command.texture), DrawKind::WorldText);
  // The command's vertices land at `base`, so its indices are shifted to match: with base 8 and a
  // span of 4 to 7, index 5 becomes 8 + 5 - 4 = 9.
  const auto base = static_cast<std::uint32_t>(bucket->vertices.size());
  const auto [lowest, highest] = VertexSpan(glyphs, command);
  for (std::uint32_t v = lowest; v <= highest; ++v) {
    const Vertex2D& g = vertices[v];
    bucket->vertices.push_back({basis.At(g.position), g.uv, g.color, g.color2});
  }
  for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i)
    bucket->indices.push_back(base + indices[i] - lowest);
}

// Finds the bucket of a texture or adds one, and remembers it in lastBucket_ for the particles
// that follow. Adding can move the buckets in memory, so a returned pointer holds only until the
// next call.
GlRenderer::SpriteBucket* GlRenderer::BucketFor(GLuint texture, DrawKind kind) {
  std::size_t i = 0;
  while (i < textBuckets_.size() && textBuckets_[i].texture != texture) ++i;
  if (i == textBuckets_.size()) textBuckets_.push_back(SpriteBucket{texture, kind, {}, {}});
  lastBucket_ = static_cast<int>(i);
  SpriteBucket& bucket = textBuckets_[i];
  if (kind != DrawKind::Particles) bucket.kind = kind;  // particles in a bucket of texts count as texts
  return &bucket;
}

void GlRenderer::SpriteCorners(const SpriteRenderer& sprite, glm::vec3 corners[4]) {
  const Transform& t = sprite.transform();
  // The sprite's full width and height as world vectors, with the object's rotation and scale
  // applied.
  const glm::vec3 right = t.TransformVector({sprite.size.x, 0, 0}), up = t.TransformVector({0, sprite.size.y, 0});
  // The pivot is a fraction of the size: for an unrotated sprite of 2 by 4 at the origin, a pivot
  // of (0.5, 0.5) puts the bottom-left corner at (-1, -2).
  const glm::vec3 bottomLeft = t.Position() - right * sprite.pivot.x - up * sprite.pivot.y;
  // Top-left first, clockwise as seen from the front; textures have v down.
  corners[0] = bottomLeft + up;
  corners[1] = bottomLeft + up + right;
  corners[2] = bottomLeft + right;
  corners[3] = bottomLeft;
}

void GlRenderer::AddSpriteQuad(const SpriteRenderer& sprite) {
  glm::vec3 corners[4];
  SpriteCorners(sprite, corners);
  // Listed in the order of SpriteCorners: top-left, top-right, bottom-right, bottom-left. Changing
  // one order without the other turns or mirrors the image.
  const glm::vec2 uvs[4] = {sprite.uvMin, {sprite.uvMax.x, sprite.uvMin.y}, sprite.uvMax, {sprite.uvMin.x, sprite.uvMax.y}};
  SpriteBucket* bucket = BucketFor(TextureOrWhite(sprite.texture), DrawKind::WorldText);
  PushQuad(bucket->vertices, bucket->indices, corners, uvs, sprite.color);
}

// Draws the filled buckets and leaves them empty but allocated, so a texture seen again reuses its
// arrays.
void GlRenderer::FlushTextBuckets() {
  for (SpriteBucket& bucket : textBuckets_) {
    if (bucket.indices.empty()) continue;
    // FlushSprites draws the renderer's own arrays. Swapping lends it the bucket's without
    // copying, and swapping back afterwards returns each buffer, with its capacity, to its owner.
    spriteVertices_.swap(bucket.vertices);
    spriteIndices_.swap(bucket.indices);
    FlushSprites(bucket.kind, bucket.texture, true, viewState_.viewProjection);
    spriteVertices_.swap(bucket.vertices);
    spriteIndices_.swap(bucket.indices);
    bucket.vertices.clear();
    bucket.indices.clear();
    // Back to the default, so a label set by particles does not carry over to the next batch that
    // uses this bucket.
    bucket.kind = DrawKind::WorldText;
  }
}

// A square in the camera's plane around the particle's world position, its corners in the order
// PushQuad expects. SizeOf gives the full edge, hence the half.
void GlRenderer::ParticleCorners(const ParticleSystem& system, const Particle& p, glm::vec3 corners[4]) const {
  const glm::vec3 right = viewState_.right, up = viewState_.up;
  const glm::vec3 centre = system.ToWorld(p.position);
  const float h = system.SizeOf(p) * 0.5f;
  corners[0] = centre + (-right + up) * h;
  corners[1] = centre + (right + up) * h;
  corners[2] = centre + (right - up) * h;
  corners[3] = centre + (-right - up) * h;
}

// A number that tells which blended draws may share a bucket. It is the GL texture name plus 1,
// which leaves 0 free to mean that the texture does not matter: name 7 gives tag 8, and
// RenderScene subtracts 1 to get the name back.
std::uint64_t GlRenderer::BucketTagOf(int kind, const void* object, std::uint32_t part) const {
  if (kind == 1) return TextureOrWhite(static_cast<const Text3D*>(object)->Glyphs().Commands()[part].texture) + 1ull;
  if (kind == 3) return TextureOrWhite(static_cast<const SpriteRenderer*>(object)->texture) + 1ull;
  return 0;  // meshes batch by their own rule; particles sample no texture
}

// The screen area a blended entry covers, which the batching uses to judge overlap. `kind` is 0
// for a mesh item, 1 for one part of a text, 2 for a particle system and 3 for a sprite. `object`
// is cast by it unchecked, so the two must agree. viewState_ must be set first.
ScreenRect GlRenderer::ScreenRectOf(int kind, const void* object, std::uint32_t part) const {
  const glm::mat4& vp = viewState_.viewProjection;
  ScreenRect rect;
  glm::vec3 corners[4];
  switch (kind) {
    case 0: {
      const auto& item = *static_cast<const MeshItem*>(object);
      const Bounds bounds = item.mesh->LocalBounds();
      for (int c = 0; c < 8; ++c) {
        // The three low bits of c choose a side on each axis, so 0 to 7 visits the eight corners
        // of the box: c = 5 gives (1, -1, 1).
        const glm::vec3 sign(c & 1 ? 1.f : -1.f, c & 2 ? 1.f : -1.f, c & 4 ? 1.f : -1.f);
        rect.Include(vp, glm::vec3(item.model * glm::vec4(bounds.center + bounds.extents * sign, 1.f)));
      }
      break;
    }
    case 1: {
      const auto& text = *static_cast<const Text3D*>(object);
      const DrawList2D& glyphs = text.Glyphs();
      const auto [lowest, highest] = VertexSpan(glyphs, glyphs.Commands()[part]);
      // Starts inverted, so the first vertex sets both ends. The four corners of this rectangle
      // then stand for the glyphs, which saves projecting each vertex.
      glm::vec2 low(FLT_MAX), high(-FLT_MAX);
      for (std::uint32_t v = lowest; v <= highest; ++v) {
        low = glm::min(low, glyphs.Vertices()[v].position);
        high = glm::max(high, glyphs.Vertices()[v].position);
      }
      const TextBasis basis = TextBasisOf(text);
      for (const glm::vec2& corner : {low, high, glm::vec2(low.x, high.y), glm::vec2(high.x, low.y)})
        rect.Include(vp, basis.At(corner));
      break;
    }
    case 2: {
      const auto& system = *static_cast<const ParticleSystem*>(object);
      // The rectangle grows over the quads themselves, not just the particle centres, so the size
      // of the particles is counted.
      for (const Particle& p : system.Particles()) {
        ParticleCorners(system, p, corners);
        for (const glm::vec3& corner : corners) rect.Include(vp, corner);
      }
      break;
    }
    // Kind 3, a sprite, measured with the same corners AddSpriteQuad draws.
    default:
      SpriteCorners(*static_cast<const SpriteRenderer*>(object), corners);
      for (const glm::vec3& corner : corners) rect.Include(vp, corner);
  }
  return rect;
}

void GlRenderer::AddParticleQuads(const ParticleSystem& system) {
  // Soft round quads that sample no texture: any bucket draws them, so they go to the last one used.
  SpriteBucket* bucket = lastBucket_ >= 0 ? &textBuckets_[static_cast<std::size_t>(lastBucket_)]
                                          : BucketFor(whiteTexture_, DrawKind::Particles);
  // An empty bucket has no text or sprite in it yet, so it counts as particles for now; a text or
  // sprite added later relabels it through BucketFor.
  if (bucket->indices.empty()) bucket->kind = DrawKind::Particles;
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Particle& p : system.Particles()) {
    glm::vec3 corners[4];
    ParticleCorners(system, p, corners);
    // The final 1 marks the quad as round, and the uvs run over the whole unit square to give the
    // shader a position within it.
    PushQuad(bucket->vertices, bucket->indices, corners, uvs, system.ColorOf(p), 1.f);
  }
}

void GlRenderer::CollectScene(Scene& scene) {
  // One walk over the scene's live components for everything the 3D pass draws. The drawn types are
  // final, so an exact type test sorts them.
  frame_.camera = nullptr;
  // The first active camera and the first active light met in the walk are used; further ones are
  // ignored. The lists hold borrowed pointers and are rebuilt on each call.
  frame_.light = nullptr;
  frame_.meshes.clear();
  frame_.texts.clear();
  frame_.sprites.clear();
  frame_.particles.clear();
  scene.ForEachComponent([this](Component* c) {
    if (!c->IsActiveAndEnabled()) return;
    const std::type_info& type = typeid(*c);
    if (type == typeid(MeshRenderer)) frame_.meshes.push_back(static_cast<MeshRenderer*>(c));
    else if (type == typeid(Text3D)) frame_.texts.push_back(static_cast<Text3D*>(c));
    else if (type == typeid(ParticleSystem)) frame_.particles.push_back(static_cast<ParticleSystem*>(c));
    else if (type == typeid(SpriteRenderer)) frame_.sprites.push_back(static_cast<SpriteRenderer*>(c));
    else if (type == typeid(Camera) && !frame_.camera) frame_.camera = static_cast<Camera*>(c);
    else if (type == typeid(DirectionalLight) && !frame_.light) frame_.light = static_cast<DirectionalLight*>(c);
  });
}

// Draws the 3D part of a frame into the whole drawable: sky, opaque meshes, blended entries from
// back to front, then debug lines and solids. World canvases and overlays wait for FinishFrame,
// which reuses the viewState_ set here.
void GlRenderer::RenderScene(Scene& scene) {
  // Done before any lookup in meshes_, so copies of dead meshes are gone before new ones are
  // uploaded.
  FreePendingMeshes();
  // Tells FinishFrame that the picture exists; otherwise it would draw the alive frame over it.
  sceneDrawn_ = true;
  glViewport(0, 0, width_, height_);
  // A scissor left on would limit the depth clear below to its rectangle.
  glDisable(GL_SCISSOR_TEST);
  CollectScene(scene);
  Camera* camera = frame_.camera;
  // Without a camera there is no view to place world canvases in, so FinishFrame skips them when
  // this is false.
  hasCamera_ = camera != nullptr;
  if (!camera) {
    DrawAliveFrame();
    return;
  }
  // Only depth is cleared, since the sky drawn next provides the background colour. The clear
  // needs depth writes enabled, which FinishFrame leaves on.
  glClear(GL_DEPTH_BUFFER_BIT);
  DrawSky(camera->skyTop, camera->skyBottom);

  const Transform& ct = camera->transform();
  // Filled before anything below, as the fog uniforms, text axes, particle corners and screen
  // rectangles read it.
  viewState_.view = camera->ViewMatrix();
  viewState_.viewProjection = camera->ProjectionMatrix() * viewState_.view;
  viewState_.position = ct.Position();
  viewState_.forward = ct.Forward();
  viewState_.right = ct.Right();
  viewState_.up = ct.Up();
  viewState_.fog = camera->fog;
  viewState_.fogStart = camera->fogStart;
  viewState_.fogEnd = camera->fogEnd;
  viewState_.fogColor = glm::vec3(camera->fogColor);

  // Light and globals, set once per program.
  glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.3f, -0.8f, 0.5f));
  // These values light the scene when it has no active DirectionalLight.
  glm::vec3 lightColor(1.f, 0.97f, 0.92f), ambient(0.45f, 0.48f, 0.55f);
  if (const DirectionalLight* light = frame_.light) {
    lightDirection = light->transform().Forward();
    lightColor = glm::vec3(light->color) * light->intensity;
    ambient = glm::vec3(light->ambient);
  }
  const float desaturation = Shader::GetGlobalFloat(property::kBackgroundDesaturation);
  // Uniform values belong to a program, so each of the six needs its own copy; the batches then
  // set only what differs by material.
  for (int i = 0; i < 6; ++i) {
    GlProgram& p = meshPrograms_[i];
    p.Use();
    glUniformMatrix4fv(p.Uniform(UniformId::ViewProjection), 1, GL_FALSE, &viewState_.viewProjection[0][0]);
    glUniformMatrix4fv(p.Uniform(UniformId::View), 1, GL_FALSE, &viewState_.view[0][0]);
    glUniform3fv(p.Uniform(UniformId::LightDirection), 1, &lightDirection.x);
    glUniform3fv(p.Uniform(UniformId::LightColor), 1, &lightColor.x);
    glUniform3fv(p.Uniform(UniformId::Ambient), 1, &ambient.x);
    glUniform1f(p.Uniform(UniformId::Desaturation), desaturation);
    SetFogUniforms(p, true);
  }

  // Collect mesh items.
  items_.clear();
  blendedItems_.clear();
  const Frustum frustum = Frustum::Of(viewState_.viewProjection);
  for (MeshRenderer* renderer : frame_.meshes) {
    if (!renderer->GetMesh()) continue;
    const Mesh& mesh = *renderer->GetMesh();
    if (mesh.Data().indices.empty()) continue;
    const glm::mat4& model = renderer->transform().LocalToWorld();
    if (!frustum.MaySee(mesh.LocalBounds(), model)) continue;
    const MaterialPropertyBlock& block = renderer->PropertyBlock();
    // Colour travels per instance, so a block that holds nothing else does not stop batching. Any
    // other block is kept by pointer in the item, and SameBatch requires equal pointers.
    const bool batches = block.Empty() || block.OnlyColor();
    // Depth along the viewing direction, measured at the object's origin, not the straight
    // distance. With forward (0, 0, 1), an object at (5, 0, 10) from the camera has depth 10.
    const float depth = glm::dot(glm::vec3(model[3]) - viewState_.position, viewState_.forward);
    // A negative determinant means the transform turns the object inside out, as a scale of (-1,
    // 1, 1) does.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.f;
    // A mesh without submeshes is treated as having one that covers its whole index list.
    const SubMesh whole{0, static_cast<std::uint32_t>(mesh.Data().indices.size())};
    const std::vector<SubMesh>& subMeshes = mesh.Data().subMeshes;
    const SubMesh* ranges = subMeshes.empty() ? &whole : subMeshes.data();
    const std::size_t rangeCount = subMeshes.empty() ? 1 : subMeshes.size();
    const auto& materials = renderer->SharedMaterials();
    for (std::size_t i = 0; i < rangeCount; ++i) {
      // When there are fewer materials than submeshes, the last one is repeated: three submeshes
      // with two materials use 0, 1, 1.
      const Material* material = materials.empty() ? nullptr : materials[std::min(i, materials.size() - 1)].get();
      if (!material) material = &DefaultMaterial();
      const glm::vec4 color = block.HasColor(property::kColor) ? block.GetColor(property::kColor) : material->Color();
      // A submesh reaching past the index list draws what it has.
      SubMesh range = ranges[i];
      const auto indexTotal = static_cast<std::uint32_t>(mesh.Data().indices.size());
      // The start is limited first so the subtraction below cannot wrap. With 100 indices, a range
      // of 30 from 90 becomes 10 from 90, and one starting at 120 becomes empty and is skipped.
      range.firstIndex = std::min(range.firstIndex, indexTotal);
      range.indexCount = std::min(range.indexCount, indexTotal - range.firstIndex);
      if (range.indexCount == 0) continue;
      // Opaque and blended apart, each in the renderers' order (no partition with a buffer).
      (material->Blended() ? blendedItems_ : items_)
          .push_back({&mesh, range, material, batches ? nullptr : &block, model, color, depth, mirrored,
                      material->DrawStateHash()});
    }
  }
  const auto opaqueEnd = items_.end();
  // State sorted: by program, then by what the material sets, then by mesh.
  auto key = [](const MeshItem& m) {
    // Holds the values SameBatch compares, so items that can share a call end up next to each
    // other and the loop below only has to look ahead. The program comes first to keep program
    // switches few.
    return std::make_tuple(ProgramIndex(m.material->Shader()), m.state, m.mesh->Id(), m.range.firstIndex,
                           m.range.indexCount, m.block, m.mirrored);
  };
  std::sort(items_.begin(), opaqueEnd, [&](const MeshItem& a, const MeshItem& b) { return key(a) < key(b); });

  // Set in full, because DrawSky has just turned depth testing, depth writes and culling off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Takes the longest run of matching items from `it`, draws it as one call and continues behind
  // it. Culling is on here, so mirrored and unmirrored items may not mix.
  for (auto it = items_.begin(); it != opaqueEnd;) {
    auto end = it + 1;
    while (end != opaqueEnd && SameBatch(*it, *end, true)) ++end;
    DrawMeshBatch(&*it, static_cast<std::size_t>(end - it), DrawKind::OpaqueMesh);
    it = end;
  }
  // The last batch may have been a mirrored one, which leaves clockwise as the front.
  glFrontFace(GL_CCW);

  // Blended entries, back to front.
  std::vector<BlendedEntry>& entries = blended_;
  entries.clear();
  // Equal depths keep the order they were added in: the index breaks ties (a stable sort would
  // take a buffer every frame).
  const auto add = [&](float depth, int kind, const void* object, std::uint32_t part = 0) {
    // The entry's place in the list before it is added serves as its order number, the tie-breaker
    // of the sort below.
    entries.push_back({depth, kind, object, part, static_cast<std::uint32_t>(entries.size()),
                       ScreenRectOf(kind, object, part), BucketTagOf(kind, object, part)});
  };
  // The entries point into blendedItems_, so that vector must not grow again until the batches
  // have been drawn.
  for (const MeshItem& item : blendedItems_) add(item.depth, 0, &item);
  // A text draws one entry per glyph command: the parts of a rich text (letters, icons) go to the
  // batches of their own textures.
  for (Text3D* text : frame_.texts) {
    if (text->text.empty()) continue;
    // The parts of one text share this depth, so the tie-break keeps them in command order.
    const float depth = glm::dot(text->transform().Position() - viewState_.position, viewState_.forward);
    const std::vector<DrawCommand2D>& commands = text->Glyphs().Commands();
    for (std::uint32_t part = 0; part < commands.size(); ++part)
      if (commands[part].indexCount > 0) add(depth, 1, text, part);
  }
  for (SpriteRenderer* sprite : frame_.sprites)
    if (sprite->color.a > 0.f)
      add(glm::dot(sprite->transform().Position() - viewState_.position, viewState_.forward), 3, sprite);
  for (ParticleSystem* system : frame_.particles)
    if (system->ParticleCount() > 0 && !system->DrawnByCanvasThisFrame())
      add(glm::dot(system->transform().Position() - viewState_.position, viewState_.forward), 2, system);
  // Farthest first, then by order of adding: depths 5, 9, 5 come out as the second, the first and
  // the third.
  std::sort(entries.begin(), entries.end(), [](const BlendedEntry& a, const BlendedEntry& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });

  glEnable(GL_BLEND);
  // Alpha has factors of its own so that it adds up as coverage. A half-transparent draw over an
  // opaque pixel leaves alpha at 0.5 + 0.5 = 1; the colour factors would leave 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended draws are still tested against the opaque depth but write none, so one does not cut
  // away another drawn after it.
  glDepthMask(GL_FALSE);
  // Both sides of flat things such as sprites and texts are to be seen, which is also why winding
  // is left out of SameBatch for blended meshes.
  glDisable(GL_CULL_FACE);
  // Batches of blended draws that keep the back-to-front picture: meshes that share one instanced
  // call; text parts and sprites of one texture, with particles, which need no texture, in one
  // bucket. Two pixels of slack around each draw's screen rectangle.
  const glm::vec2 slack(4.f / static_cast<float>(width_), 4.f / static_cast<float>(height_));
  // Clip coordinates run 2 units across the drawable, so two pixels are 2 * 2 / width: 0.005 at a
  // width of 800.
  blendedBatches_.Clear(slack);
  for (const BlendedEntry& e : entries)
    blendedBatches_.Add(e.rect, e.tag, [&](std::uint32_t first, std::uint64_t tag) {
      const BlendedEntry& f = entries[first];
      // Meshes are drawn from their own buffers with instancing, while the other kinds become
      // quads in a bucket, so the two never share a batch.
      if ((f.kind == 0) != (e.kind == 0)) return false;
      if (f.kind == 0)
        return SameBatch(*static_cast<const MeshItem*>(f.object), *static_cast<const MeshItem*>(e.object), false);
      // Textured draws need equal tags: textures 7 and 9, with tags 8 and 10, are refused.
      // Particles with tag 0 go with either.
      return e.tag == 0 || tag == 0 || tag == e.tag;
    });
  blendedBatches_.Finish();
  for (std::size_t b = 0; b < blendedBatches_.BatchCount(); ++b) {
    const std::span<const std::uint32_t> draws = blendedBatches_.Draws(b);
    // The first draw speaks for the batch, as meshes and quads were kept apart above.
    if (entries[draws.front()].kind == 0) {
      blendedRun_.clear();
      // The chosen items may lie apart in blendedItems_, and DrawMeshBatch wants them side by
      // side, so they are copied into a run.
      for (std::uint32_t d : draws) blendedRun_.push_back(*static_cast<const MeshItem*>(entries[d].object));
      DrawMeshBatch(blendedRun_.data(), blendedRun_.size(), DrawKind::BlendedMesh);
      continue;
    }
    // One bucket for the whole batch: its draws stay in their order.
    const std::uint64_t tag = blendedBatches_.Tag(b);
    lastBucket_ = -1;
    // Opens the batch's bucket before the first draw, so particles that come ahead of any text or
    // sprite join it through lastBucket_. Passing Particles as the kind leaves the label of an
    // existing bucket alone.
    BucketFor(tag == 0 ? whiteTexture_ : static_cast<GLuint>(tag - 1), DrawKind::Particles);
    for (std::uint32_t d : draws) {
      const BlendedEntry& e = entries[d];
      if (e.kind == 1) AddTextQuads(*static_cast<const Text3D*>(e.object), e.part);
      if (e.kind == 3) AddSpriteQuad(*static_cast<const SpriteRenderer*>(e.object));
      if (e.kind == 2) AddParticleQuads(*static_cast<const ParticleSystem*>(e.object));
    }
    // Drawn before the next batch starts, because the order of the batches is what keeps the
    // picture back to front.
    FlushTextBuckets();
  }

  // Debug lines on top of the scene, depth tested.
  glDepthMask(GL_TRUE);
  for (const DebugLine& line : DebugDraw::Collect()) {
    // Each line has two vertices of its own, and its index pair counts from here; the lines then
    // go out in a single GL_LINES call.
    const auto first = static_cast<std::uint32_t>(spriteVertices_.size());
    spriteVertices_.push_back({line.from, glm::vec2(0.f), line.color, glm::vec4(0.f)});
    spriteVertices_.push_back({line.to, glm::vec2(0.f), line.color, glm::vec4(0.f)});
    spriteIndices_.insert(spriteIndices_.end(), {first, first + 1});
  }
  // The white texture leaves the line's colour unchanged, and fog is off, so a distant line stays
  // as visible as a near one.
  FlushSprites(DrawKind::Debug, whiteTexture_, false, viewState_.viewProjection, GL_LINES);
  DrawGizmos();
}

// Gathers the debug boxes and spheres into one blended draw. They are hidden by nearer scene
// surfaces, but with depth writes off they do not block one another.
void GlRenderer::DrawGizmos() {
  const std::vector<DebugSolid>& solids = DebugDraw::CollectSolids();
  if (solids.empty()) return;
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  for (const DebugSolid& solid : solids) {
    // Vertices are taken from the CPU copy of the shape, then scaled and moved here, so the solids
    // need no matrix of their own.
    const MeshData& shape = SharedMesh(solid.kind == DebugSolid::Kind::Box ? Shape::Box : Shape::Sphere)->Data();
    const auto first = static_cast<std::uint32_t>(spriteVertices_.size());
    // The shared shapes are one unit across.
    for (const glm::vec3& p : shape.positions)
      spriteVertices_.push_back({solid.center + p * solid.size, glm::vec2(0.5f), solid.color, glm::vec4(0.f)});
    // Indices of a shape count from its own first vertex, so they are shifted by the vertices
    // gathered before it.
    for (std::uint32_t index : shape.indices) spriteIndices_.push_back(first + index);
  }
  FlushSprites(DrawKind::Debug, whiteTexture_, false, viewState_.viewProjection);
  // FinishFrame and the depth clear of a later frame expect writes to be on.
  glDepthMask(GL_TRUE);
}

// ---------------------------------------------------------------------------------------------
// 2D lists and the alive frame

void GlRenderer::SubmitOverlay(const DrawList2D& list) {
  // An empty list would take a slot and draw nothing.
  if (list.Indices().empty()) return;
  // Copied into last frame's slot when there is one: its buffers are reused, so a steady frame
  // allocates nothing here.
  if (overlayCount_ < overlays_.size()) overlays_[overlayCount_] = list;
  else overlays_.push_back(list);
  // Counts the lists of this frame only. Slots beyond it may still hold lists of an earlier frame,
  // so loops must stop at overlayCount_ and not at the vector's size.
  ++overlayCount_;
}

// Keeps a copy of the list and its matrix until FinishFrame, which draws it against the scene's
// depth. The caller may change or drop both afterwards. BeginFrame resets the count, so a list
// submitted before it is lost.
void GlRenderer::SubmitWorld2D(const DrawList2D& list, const glm::mat4& localToWorld) {
  if (list.Indices().empty()) return;
  if (world2DCount_ < world2D_.size()) {
    world2D_[world2DCount_].list = list;
    world2D_[world2DCount_].localToWorld = localToWorld;
  } else {
    world2D_.push_back({list, localToWorld});
  }
  ++world2DCount_;
}

// Uploads a list once and issues one draw per command. With `screen` the clip rectangles apply and
// fog is off; without it the list is part of the world, is fogged, and its clip rectangles are not
// used. `toView` serves the fog only; the position comes from `matrix`.
void GlRenderer::DrawList(const DrawList2D& list, const glm::mat4& matrix, bool screen, const glm::mat4& toView) {
  sprite_.Use();
  glUniformMatrix4fv(sprite_.Uniform(UniformId::Matrix), 1, GL_FALSE, &matrix[0][0]);
  // Fog depth comes from the list's own space taken into view space.
  glUniformMatrix4fv(sprite_.Uniform(UniformId::View), 1, GL_FALSE, &toView[0][0]);
  SetFogUniforms(sprite_, !screen);
  // spriteVertices_ serves as scratch space for widening the 2D vertices to SpriteVertex. It is
  // cleared again after the upload so FlushSprites finds it empty.
  spriteVertices_.clear();
  for (const Vertex2D& v : list.Vertices())
    spriteVertices_.push_back({glm::vec3(v.position, 0.f), v.uv, v.color, v.color2});
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVertices_.size() * sizeof(SpriteVertex)),
               spriteVertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size() * sizeof(std::uint32_t)),
               list.Indices().data(), GL_STREAM_DRAW);
  spriteVertices_.clear();
  // Remembers whether the last command left a material's uniforms behind. For commands with a
  // material, without and without, the first sets it, the second resets it and the third skips the
  // calls.
  bool materialSet = false;
  for (const DrawCommand2D& command : list.Commands()) {
    if (command.indexCount == 0) continue;
    if (screen) {
      // Clip rectangles are top-left based; GL's scissor starts at the bottom.
      const auto clampPixels = [](float v) { return static_cast<GLint>(std::clamp(v, -1e6f, 1e6f)); };
      // A float outside the range of int has no defined conversion, so the edges are limited to a
      // million pixels either way before the cast.
      const GLint x0 = clampPixels(command.clip.x), y0 = clampPixels(command.clip.y);
      const GLint x1 = clampPixels(command.clip.x + command.clip.z), y1 = clampPixels(command.clip.y + command.clip.w);
      glEnable(GL_SCISSOR_TEST);
      // With a height of 600, a clip rectangle from y 100 to 150 starts at 600 - 150 = 450 from
      // the bottom. A negative size is an error in GL, so it becomes 0, which draws nothing.
      glScissor(x0, height_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }
    if (command.material || materialSet) SetSpriteMaterial(command.material.get(), command.uvRect);
    materialSet = command.material != nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOrWhite(command.texture));
    // The byte offset of the command's first 32-bit index in the shared index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(command.firstIndex) * 4));
    CountDraw(screen ? DrawKind::Overlay : DrawKind::WorldCanvas, command.indexCount, 1, GL_TRIANGLES);
  }
  // Hands the sprite program back without a material, as FlushSprites and the next list expect.
  if (materialSet) SetSpriteMaterial(nullptr, {0.f, 0.f, 1.f, 1.f});
  // glClear obeys the scissor too, so one left on would restrict later clears.
  glDisable(GL_SCISSOR_TEST);
}

// The picture shown when there is no camera or no scene was rendered: a default sky, a title and a
// running frame number. RenderScene and FinishFrame both call it.
void GlRenderer::DrawAliveFrame() {
  // Drops the camera of an earlier frame, so none of its view or fog settings remain in use.
  viewState_ = ViewState{};
  glClear(GL_DEPTH_BUFFER_BIT);
  DrawSky(kDefaultSkyTop, kDefaultSkyBottom);
  Font& font = Font::Default();
  DrawList2D& list = aliveList_;  // kept with its layout between frames: a warm frame allocates nothing
  list.Clear();
  const TextureId atlas = font.AtlasTexture();
  auto line = [&](std::string_view text, float pixelSize, float y, const glm::vec4& color) {
    TextLayoutSettings settings;
    settings.pixelSize = pixelSize;
    LayoutText(font, text, settings, aliveLayout_);
    for (const TextQuad& q : aliveLayout_.quads)
      list.AddRect(q.min + glm::vec2(width_ * 0.5f, y), q.max + glm::vec2(width_ * 0.5f, y), q.uvMin, q.uvMax, color, atlas);
  };
  // A tenth of the shorter side, so the text keeps its proportion in any window shape: at 1280 by
  // 720 the unit is 72 and the title 64.8 pixels.
  const float unit = static_cast<float>(std::min(width_, height_)) / 10.f;
  line(AliveFrameTitle(), unit * 0.9f, height_ * 0.42f, {1.f, 1.f, 1.f, 1.f});
  char counter[32];
  // The longest possible number has 20 characters, which with "frame " and the terminator makes
  // 27, so the 32 bytes hold it. snprintf returns a negative value on failure, and max then yields
  // an empty line.
  const int length = std::snprintf(counter, sizeof counter, "frame %lld", static_cast<long long>(Time::FrameCount()));
  line(std::string_view(counter, static_cast<std::size_t>(std::max(length, 0))), unit * 0.6f, height_ * 0.42f + unit * 1.1f, {0.1f, 0.2f, 0.35f, 1.f});
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The projection puts (0, 0) at the top left with y running down, in pixels, to match the layout
  // above.
  DrawList(list, glm::ortho(0.f, float(width_), float(height_), 0.f, -1.f, 1.f), true);
}

// ---------------------------------------------------------------------------------------------
// Frame bookkeeping

void GlRenderer::FinishFrame() {
  // A second call within a frame does nothing; BeginFrame opens the next one.
  if (finished_) return;
  finished_ = true;
  // RenderScene was not called this frame, so the alive frame is drawn in its place and the
  // overlays still go on top.
  if (!sceneDrawn_) {
    glViewport(0, 0, width_, height_);
    hasCamera_ = false;
    DrawAliveFrame();
  }
  // The blend state is set again here because not every path before it leaves it as the canvases
  // need it.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // World canvases are hidden by nearer opaque surfaces but write no depth, so they do not hide
  // each other; they appear in the order they were submitted.
  if (hasCamera_) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Canvas pixels run y down; the canvas's local y runs up.
    const glm::mat4 flip = glm::scale(glm::mat4(1.f), glm::vec3(1.f, -1.f, 1.f));
    for (std::size_t i = 0; i < world2DCount_; ++i) {
      const World2D& w = world2D_[i];
      // Read from the right: pixel (10, 20) is flipped to (10, -20), placed in the world, then
      // projected. The second matrix stops at view space, where the fog depth is measured.
      DrawList(w.list, viewState_.viewProjection * w.localToWorld * flip, false, viewState_.view * w.localToWorld * flip);
    }
  }
  // Overlays cover the scene whatever its depth, and later ones cover earlier ones.
  glDisable(GL_DEPTH_TEST);
  const glm::mat4 screen = glm::ortho(0.f, float(width_), float(height_), 0.f, -1.f, 1.f);
  for (std::size_t i = 0; i < overlayCount_; ++i) DrawList(overlays_[i], screen, true);
  // A depth clear has no effect while depth writes are off, so they must be on again before the
  // next frame clears.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  // Taken after the last draw, so last_ holds the totals of a complete frame while current_ starts
  // over in BeginFrame.
  last_ = current_;
}

// Opens a frame; call it before the Submit functions and RenderScene, because it discards what
// they recorded.
void GlRenderer::BeginFrame() {
  LimitFramesInFlight();
  // Only the counts return to zero. The lists stay in their slots, and their memory is used again.
  overlayCount_ = world2DCount_ = 0;
  sceneDrawn_ = hasCamera_ = finished_ = false;
  current_ = {};
  ++frameCounter_;
}

void GlRenderer::LimitFramesInFlight() {
  // A software driver keeps every queued frame's command buffers; without a bound an offscreen
  // run that never waits for vsync queues frames without limit. One fence per shown frame, and
  // the oldest is waited for once more than kMaxFramesInFlight are pending.
  if (fenceCount_ == kMaxFramesInFlight) {
    // The fences are kept oldest first, so the one to wait for is at the front.
    GLsync oldest = fences_[0];
    // Waits at most a second (the time is in nanoseconds) and drops the fence whatever the result,
    // so a stalled GPU slows the program and does not hang it. The flush bit makes sure the fence
    // has been sent to the GPU, without which the wait might never be answered.
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
    glDeleteSync(oldest);
    for (int i = 1; i < fenceCount_; ++i) fences_[i - 1] = fences_[i];
    --fenceCount_;
  }
  // There is room for it, since a full array has just lost its oldest entry. Called from
  // BeginFrame, the fence marks the end of the commands issued before this frame.
  fences_[fenceCount_++] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// A minimised window can report a size of 0; at least 1 keeps the divisions by width and height
// and the orthographic projections defined. The new size takes effect with the next viewport call.
void GlRenderer::SetDrawableSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

// Copies the current framebuffer into an image whose first row is the top one. glReadPixels into
// client memory waits until the GPU has finished the drawing, so this is slow in a running frame.
ImageRGBA GlRenderer::ReadPixels() const {
  ImageRGBA image(width_, height_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> raw(image.pixels.size());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL's rows start at the bottom.
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  // Row 0 of the image is taken from GL's row height - 1, and so on down.
  for (int y = 0; y < height_; ++y)
    std::copy_n(raw.data() + row * (height_ - 1 - y), row, image.pixels.data() + row * y);
  // Every fourth byte is an alpha value. Setting it to 255 makes the image opaque, whatever alpha
  // the blending left in the framebuffer.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine
