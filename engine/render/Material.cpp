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
T& MaterialProperties::Slot(Table<T>& table, std::string_view name, const T& initial) {
  ++revision_;
  for (auto& [key, value] : table)
    if (key == name) return value;
  table.emplace_back(std::string(name), initial);
  return table.back().second;
}

void MaterialProperties::SetFloat(std::string_view name, float value) { Slot(floats_, name, 0.f) = value; }
void MaterialProperties::SetColor(std::string_view name, const glm::vec4& value) {
  Slot(colors_, name, glm::vec4(1.f)) = value;
}
void MaterialProperties::SetTexture(std::string_view name, TextureId texture) {
  Slot(textures_, name, TextureSlot{}).texture = texture;
}
void MaterialProperties::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
  Slot(textures_, name, TextureSlot{}).offset = offset;
}
void MaterialProperties::SetTextureScale(std::string_view name, const glm::vec2& tiling) {
  Slot(textures_, name, TextureSlot{}).tiling = tiling;
}

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
  const float* v = Find(floats_, name);
  return v ? *v : fallback;
}
glm::vec4 MaterialProperties::GetColor(std::string_view name, const glm::vec4& fallback) const {
  const glm::vec4* v = Find(colors_, name);
  return v ? *v : fallback;
}
TextureSlot MaterialProperties::GetTexture(std::string_view name) const {
  const TextureSlot* v = Find(textures_, name);
  return v ? *v : TextureSlot{};
}

void MaterialProperties::Clear() {
  floats_.clear();
  colors_.clear();
  textures_.clear();
  ++revision_;
}

bool MaterialProperties::OnlyColor() const {
  return floats_.empty() && textures_.empty() && colors_.size() == 1 && colors_[0].first == "_Color";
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

void Shader::SetGlobalFloat(std::string_view name, float value) { Globals().SetFloat(name, value); }
float Shader::GetGlobalFloat(std::string_view name, float fallback) { return Globals().GetFloat(name, fallback); }
void Shader::ClearGlobals() { Globals().Clear(); }

}  // namespace engine
