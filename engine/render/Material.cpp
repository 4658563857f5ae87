/*
 * Stores material properties as small tables keyed by hashed names, and decides which materials
 * can share a draw call. Every setter goes through Slot, which finds or adds the entry and raises
 * the revision; getters search the same tables and fall back to a default. DrawStateHash caches
 * its sum against that revision, and DrawsLike makes the exact comparison, both leaving _Color
 * out. The global shader values live in one more property store of the same type.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <bit>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextMaterialId{1};

// Built on first use, so static initialisers elsewhere can already set globals.
MaterialProperties& Globals() {
  static MaterialProperties globals;
  return globals;
}
}  // namespace

// Keeps one entry per id, which SameEntries relies on when it compares counts. The returned
// reference is for immediate assignment, as a later insertion into the table may move the entries.
template <typename T>
T& MaterialProperties::Slot(Table<T>& table, PropertyId id, const T& initial) {
  ++revision_;
  for (auto& [key, value] : table)
    if (key == id) return value;
  table.push_back({id, initial});
  return table.back().value;
}

void MaterialProperties::SetFloat(PropertyId id, float value) { Slot(floats_, id, 0.f) = value; }
void MaterialProperties::SetColor(PropertyId id, const glm::vec4& value) {
  Slot(colors_, id, glm::vec4(1.f)) = value;
}
// Writes one field of the slot, so offset and tiling set earlier survive a change of texture.
void MaterialProperties::SetTexture(PropertyId id, TextureId texture) {
  Slot(textures_, id, TextureSlot{}).texture = texture;
}
void MaterialProperties::SetTextureOffset(PropertyId id, const glm::vec2& offset) {
  Slot(textures_, id, TextureSlot{}).offset = offset;
}
void MaterialProperties::SetTextureScale(PropertyId id, const glm::vec2& tiling) {
  Slot(textures_, id, TextureSlot{}).tiling = tiling;
}

float MaterialProperties::GetFloat(PropertyId id, float fallback) const {
  const float* v = Find(floats_, id);
  return v ? *v : fallback;
}
glm::vec4 MaterialProperties::GetColor(PropertyId id, const glm::vec4& fallback) const {
  const glm::vec4* v = Find(colors_, id);
  return v ? *v : fallback;
}
TextureSlot MaterialProperties::GetTexture(PropertyId id) const {
  const TextureSlot* v = Find(textures_, id);
  return v ? *v : TextureSlot{};
}

void MaterialProperties::Clear() {
  floats_.clear();
  colors_.clear();
  textures_.clear();
  // Counts on rather than restarting at 0, so a hash cached before the clear cannot match the
  // emptied store.
  ++revision_;
}

bool MaterialProperties::OnlyColor() const {
  return floats_.empty() && textures_.empty() && colors_.size() == 1 && colors_[0].id == property::kColor;
}

Material::Material(ShaderKind shader, std::string name)
    : shader_(shader), name_(std::move(name)), id_(g_nextMaterialId++) {}

std::shared_ptr<Material> Material::Create(ShaderKind shader, const glm::vec4& color, std::string name) {
  auto material = std::make_shared<Material>(shader, std::move(name));
  material->SetColor(color);
  return material;
}

std::shared_ptr<Material> Material::Copy() const {
  // The copy gets its own id and an unfilled hash cache; writing its tables directly leaves its
  // revision at 0, which still differs from the cache's initial ~0.
  auto copy = std::make_shared<Material>(shader_, name_);
  copy->floats_ = floats_;
  copy->colors_ = colors_;
  copy->textures_ = textures_;
  return copy;
}

bool Material::Blended() const {
  return shader_ == ShaderKind::Transparent || shader_ == ShaderKind::Text || shader_ == ShaderKind::Particle;
}

namespace {
std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}
std::uint64_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }
std::uint64_t Bits(const glm::vec2& v) { return Bits(v.x) | Bits(v.y) << 32; }
// The first half is mixed before the xor; otherwise a colour such as (1, 1, 1, 1) would cancel
// itself to 0.
std::uint64_t Bits(const glm::vec4& v) { return Mix(Bits(glm::vec2(v.x, v.y))) ^ Bits(glm::vec2(v.z, v.w)); }

// Entries compared as sets: two materials may have set the same properties in another order.
template <typename Table, typename Equal>
bool SameEntries(const Table& a, const Table& b, PropertyId skipped, Equal equal) {
  std::size_t counted = 0;
  for (const auto& [id, value] : a) {
    if (id == skipped) continue;
    ++counted;
    // Captured by an initialiser: clang 14 (the fuzz tree's compiler) cannot capture a structured binding.
    const auto found = std::find_if(b.begin(), b.end(), [id = id](const auto& entry) { return entry.id == id; });
    if (found == b.end() || !equal(value, found->value)) return false;
  }
  // The loop proves that b has all of a's entries; equal counts then prove that b has no more.
  // With _Color skipped, {_Color, _SecondaryColor} against {_SecondaryColor} counts 1 and 1.
  return counted == static_cast<std::size_t>(std::count_if(
                        b.begin(), b.end(), [skipped](const auto& entry) { return !(entry.id == skipped); }));
}
}  // namespace

bool Material::DrawsLike(const Material& other) const {
  if (this == &other) return true;
  if (shader_ != other.shader_) return false;
  const auto same = [](const auto& x, const auto& y) { return x == y; };
  const auto sameSlot = [](const TextureSlot& x, const TextureSlot& y) {
    return x.texture == y.texture && x.offset == y.offset && x.tiling == y.tiling;
  };
  // PropertyId{} has hash 0 and stands for skipping nothing. A property set to its default still
  // differs from an unset one.
  return SameEntries(floats_, other.floats_, PropertyId{}, same) &&
         SameEntries(colors_, other.colors_, property::kColor, same) &&
         SameEntries(textures_, other.textures_, PropertyId{}, sameSlot);
}

std::uint64_t Material::DrawStateHash() const {
  if (hashedRevision_ != revision_) {
    // A sum of one hash per entry: the order the properties were set in does not matter.
    std::uint64_t h = 0;
    for (const auto& [id, value] : floats_) h += Mix(id.Value() ^ Bits(value));
    for (const auto& [id, value] : colors_)
      if (!(id == property::kColor)) h += Mix(id.Value() ^ Bits(value));
    for (const auto& [id, slot] : textures_)
      h += Mix(id.Value() ^ Mix(slot.texture.value) ^ Mix(Bits(slot.offset)) ^ Bits(slot.tiling));
    propertiesHash_ = h;
    hashedRevision_ = revision_;
  }
  // The shader is mixed in outside the cache because SetShader does not raise the revision. Mix(0)
  // is 0, so the + 1 lets Lit, whose value is 0, contribute too.
  return propertiesHash_ ^ Mix(static_cast<std::uint64_t>(shader_) + 1);
}

void Shader::SetGlobalFloat(PropertyId id, float value) { Globals().SetFloat(id, value); }
float Shader::GetGlobalFloat(PropertyId id, float fallback) { return Globals().GetFloat(id, fallback); }
void Shader::ClearGlobals() { Globals().Clear(); }

}  // namespace engine
