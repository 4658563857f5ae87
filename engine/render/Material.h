#pragma once
// Materials: a shader kind plus named properties, as the game's code sets them by name.
//
// Property names the shaders read:
//   _Color (colour, default white)          _SecondaryColor (colour, default white)
//   _MainTex (texture + offset and tiling)  _DoubleColorMap (mask texture + offset and tiling: its red
//                                            channel blends _Color into _SecondaryColor)
//   _DissolveValue (float, default 1: fully shown; 0: dissolved away)
//   _ShineLocation (float 0..1, unset: no shine; a bright diagonal band swept across the uvs)
// Global floats (Shader::SetGlobalFloat) reach every shader; the lit shader reads
// _BackgroundDesaturation (0: none, 1: the far background fully grey).
//
// Properties are stored by PropertyId, the name hashed once: the renderer's own names are hashed at
// compile time (the constants below), so drawing never hashes or compares a name. The calls taking
// a name hash it on each call; code that sets a property every frame keeps a PropertyId instead.
//
// Sharing: renderers hold shared_ptr<Material>. Changing a shared material changes every renderer
// that uses it; Copy() gives an independent material; a MaterialPropertyBlock overrides properties on
// one renderer without touching the material (values in the block win).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/InlineVector.h"
#include "engine/render/ImageRGBA.h"

namespace engine {

enum class ShaderKind {
  Lit,          // one directional light, ambient, fog, background desaturation
  Unlit,        // colour and texture only (fogged)
  Transparent,  // unlit, alpha blended, no depth write
  Text,         // atlas coverage in alpha, tinted, blended
  Particle,     // soft round sprite (or _MainTex), blended
  Sky,          // vertical gradient from _SecondaryColor (bottom) to _Color (top)
};

// A property name hashed (64-bit FNV-1a); equal names give equal ids.
class PropertyId {
 public:
  constexpr PropertyId() = default;
  constexpr explicit PropertyId(std::string_view name) : hash_(Hash(name)) {}
  constexpr std::uint64_t Value() const { return hash_; }
  friend constexpr bool operator==(PropertyId, PropertyId) = default;

 private:
  static constexpr std::uint64_t Hash(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    return h;
  }
  std::uint64_t hash_ = 0;
};

// The properties the shaders read.
namespace property {
inline constexpr PropertyId kColor{"_Color"};
inline constexpr PropertyId kSecondaryColor{"_SecondaryColor"};
inline constexpr PropertyId kMainTex{"_MainTex"};
inline constexpr PropertyId kDoubleColorMap{"_DoubleColorMap"};
inline constexpr PropertyId kDissolveValue{"_DissolveValue"};
inline constexpr PropertyId kShineLocation{"_ShineLocation"};
inline constexpr PropertyId kBackgroundDesaturation{"_BackgroundDesaturation"};
}  // namespace property

struct TextureSlot {
  TextureId texture;
  glm::vec2 offset{0.f};
  glm::vec2 tiling{1.f};
};

// Named floats, colours and textures (a small flat store; materials have a handful of each).
class MaterialProperties {
 public:
  void SetFloat(PropertyId id, float value);
  void SetColor(PropertyId id, const glm::vec4& value);
  void SetTexture(PropertyId id, TextureId texture);
  void SetTextureOffset(PropertyId id, const glm::vec2& offset);
  void SetTextureScale(PropertyId id, const glm::vec2& tiling);

  bool HasFloat(PropertyId id) const { return Find(floats_, id) != nullptr; }
  bool HasColor(PropertyId id) const { return Find(colors_, id) != nullptr; }
  bool HasTexture(PropertyId id) const { return Find(textures_, id) != nullptr; }
  float GetFloat(PropertyId id, float fallback = 0.f) const;
  glm::vec4 GetColor(PropertyId id, const glm::vec4& fallback = glm::vec4(1.f)) const;
  TextureSlot GetTexture(PropertyId id) const;  // default slot when unset
  glm::vec2 GetTextureOffset(PropertyId id) const { return GetTexture(id).offset; }
  glm::vec2 GetTextureScale(PropertyId id) const { return GetTexture(id).tiling; }

  // The same by name.
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyId(name), value); }
  void SetColor(std::string_view name, const glm::vec4& value) { SetColor(PropertyId(name), value); }
  void SetTexture(std::string_view name, TextureId texture) { SetTexture(PropertyId(name), texture); }
  void SetTextureOffset(std::string_view name, const glm::vec2& offset) { SetTextureOffset(PropertyId(name), offset); }
  void SetTextureScale(std::string_view name, const glm::vec2& tiling) { SetTextureScale(PropertyId(name), tiling); }
  bool HasFloat(std::string_view name) const { return HasFloat(PropertyId(name)); }
  bool HasColor(std::string_view name) const { return HasColor(PropertyId(name)); }
  bool HasTexture(std::string_view name) const { return HasTexture(PropertyId(name)); }
  float GetFloat(std::string_view name, float fallback = 0.f) const { return GetFloat(PropertyId(name), fallback); }
  glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.f)) const {
    return GetColor(PropertyId(name), fallback);
  }
  TextureSlot GetTexture(std::string_view name) const { return GetTexture(PropertyId(name)); }
  glm::vec2 GetTextureOffset(std::string_view name) const { return GetTexture(PropertyId(name)).offset; }
  glm::vec2 GetTextureScale(std::string_view name) const { return GetTexture(PropertyId(name)).tiling; }

  bool Empty() const { return floats_.empty() && colors_.empty() && textures_.empty(); }
  void Clear();
  // True when only _Color is set (such blocks still batch: the colour goes per instance).
  bool OnlyColor() const;
  // Changes with every write (the renderer uses it to notice edits).
  std::uint64_t Revision() const { return revision_; }

 protected:
  template <typename T>
  struct Entry {
    PropertyId id;
    T value;
  };
  // A block holds a few properties, and code copies blocks to change one of them (a flash, a fade):
  // the first ones live inside the object so such a copy allocates nothing.
  static constexpr std::size_t kInlineProperties = 2;
  template <typename T>
  using Table = InlineVector<Entry<T>, kInlineProperties>;
  template <typename T>
  static const T* Find(const Table<T>& table, PropertyId id) {
    for (auto& [key, value] : table)
      if (key == id) return &value;
    return nullptr;
  }
  template <typename T>
  T& Slot(Table<T>& table, PropertyId id, const T& initial);

  Table<float> floats_;
  Table<glm::vec4> colors_;
  Table<TextureSlot> textures_;
  std::uint64_t revision_ = 0;
};

class Material : public MaterialProperties {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});
  static std::shared_ptr<Material> Create(ShaderKind shader, const glm::vec4& color = glm::vec4(1.f),
                                          std::string name = {});

  ShaderKind Shader() const { return shader_; }
  void SetShader(ShaderKind shader) { shader_ = shader; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::uint64_t Id() const { return id_; }  // unique per material (copies get a new one)

  // An independent copy with the same shader and properties.
  std::shared_ptr<Material> Copy() const;

  glm::vec4 Color() const { return GetColor(property::kColor); }
  void SetColor(const glm::vec4& color) { MaterialProperties::SetColor(property::kColor, color); }
  using MaterialProperties::SetColor;
  bool Blended() const;

  // Batching: materials that differ at most in _Color draw alike (the renderer hands the colour per
  // instance), so renderers of equal mesh with such materials share one draw call. DrawStateHash is
  // equal for materials that draw alike (unequal ones may collide: DrawsLike decides).
  bool DrawsLike(const Material& other) const;
  std::uint64_t DrawStateHash() const;

 private:
  ShaderKind shader_;
  std::string name_;
  std::uint64_t id_;
  mutable std::uint64_t hashedRevision_ = ~0ull, propertiesHash_ = 0;
};

class MaterialPropertyBlock : public MaterialProperties {};

// Global shader values.
class Shader {
 public:
  static PropertyId PropertyToID(std::string_view name) { return PropertyId(name); }
  static void SetGlobalFloat(PropertyId id, float value);
  static float GetGlobalFloat(PropertyId id, float fallback = 0.f);
  static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyId(name), value); }
  static float GetGlobalFloat(std::string_view name, float fallback = 0.f) {
    return GetGlobalFloat(PropertyId(name), fallback);
  }
  static void ClearGlobals();
};

}  // namespace engine
