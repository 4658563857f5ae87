/*
 * Listens for lost health, whitens the lit renderers below its object through their property
 * blocks, and counts the time down in Update until the saved blocks go back.
 */
#include "content/templates/HitFlash.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/elements/HealthSystem.h"

namespace content {

void HitFlash::Start() {
  // Room for every look at once, so the first hit in play allocates nothing.
  std::size_t looks = 0;
  sceneObject().ForEachComponentInChildren<engine::MeshRenderer>([&looks](engine::MeshRenderer&) { ++looks; });
  _saved.reserve(looks);
  if (auto* health = sceneObject().GetComponent<game::HealthSystem>())
    _hit = health->OnHealthDecreased.Subscribe([this](float, float) { Flash(); });
}

void HitFlash::Flash() {
  // Looks are saved at the start of a flash alone. A hit during a flash just restarts the time;
  // saving again would store the white as the original and leave it on for good.
  if (_left <= 0.f) {
    _saved.clear();
    sceneObject().ForEachComponentInChildren<engine::MeshRenderer>([this](engine::MeshRenderer& renderer) {
      const auto material = renderer.SharedMaterial();
      if (!material || material->Shader() != engine::ShaderKind::Lit) return;
      Saved& saved = _saved.emplace_back();
      saved.renderer = &renderer;
      renderer.GetPropertyBlock(saved.block);
      // Starts from a copy, so other overrides in the block survive the flash.
      engine::MaterialPropertyBlock white = saved.block;
      white.SetColor(engine::property::kColor, color);
      renderer.SetPropertyBlock(white);
    });
  }
  _left = duration;
}

void HitFlash::Update() {
  if (_left <= 0.f) return;
  _left -= engine::Time::DeltaTime();
  if (_left <= 0.f) Restore();
}

void HitFlash::Restore() {
  // A renderer destroyed during the flash comes back null and is skipped.
  for (const Saved& saved : _saved)
    if (engine::MeshRenderer* renderer = saved.renderer.Get()) renderer->SetPropertyBlock(saved.block);
  _saved.clear();
}

}  // namespace content
