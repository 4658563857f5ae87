#include "engine/render/Material.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextMaterialId{1};

MaterialProperties& Globals() {
  static MaterialProperties globals;
  return globals;
}
}  // namespace

template <typename T>
T& MaterialProperties::Slot(Table<T>& table, PropertyId id, const T& initial) {
  ++revision_;
  for (auto& [key, value] : table)
    if (key == id) return value;
  table.emplace_back(id, initial);
  return table.back().second;
}

void MaterialProperties::SetFloat(PropertyId id, float value) { Slot(floats_, id, 0.f) = value; }
void MaterialProperties::SetColor(PropertyId id, const glm::vec4& value) {
  Slot(colors_, id, glm::vec4(1.f)) = value;
}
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
  ++revision_;
}

bool MaterialProperties::OnlyColor() const {
  return floats_.empty() && textures_.empty() && colors_.size() == 1 && colors_[0].first == property::kColor;
}

Material::Material(ShaderKind shader, std::string name)
    : shader_(shader), name_(std::move(name)), id_(g_nextMaterialId++) {}

std::shared_ptr<Material> Material::Create(ShaderKind shader, const glm::vec4& color, std::string name) {
  auto material = std::make_shared<Material>(shader, std::move(name));
  material->SetColor(color);
  return material;
}

std::shared_ptr<Material> Material::Copy() const {
  auto copy = std::make_shared<Material>(shader_, name_);
  copy->floats_ = floats_;
  copy->colors_ = colors_;
  copy->textures_ = textures_;
  return copy;
}

bool Material::Blended() const {
  return shader_ == ShaderKind::Transparent || shader_ == ShaderKind::Text || shader_ == ShaderKind::Particle;
}

void Shader::SetGlobalFloat(PropertyId id, float value) { Globals().SetFloat(id, value); }
float Shader::GetGlobalFloat(PropertyId id, float fallback) { return Globals().GetFloat(id, fallback); }
void Shader::ClearGlobals() { Globals().Clear(); }

}  // namespace engine
