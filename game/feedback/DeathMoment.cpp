/*
 * Play starts the sound, the optional camera shake, the flash and the knock, then returns while
 * the tweens carry on. The flash and the knock are independent tweens, both linked to the body's
 * scene object. The flash keeps its state in shared pointers held by its callbacks, since it
 * outlives the call that made it.
 */
#include "game/feedback/DeathMoment.h"

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/CameraController.h"

namespace game {
namespace tw = engine::tween;

void DeathMoment::Play(engine::Transform& body, CameraController* camera) {
  AudioManager::PlaySound(SoundID::Fail, true, 1.f, false);
  if (camera) camera->ShakeCamera(CameraShakeId::Explosion, true);
  Flash(body);
  Knock(body);
}

void DeathMoment::Flash(engine::Transform& body) {
  struct Lit {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::MaterialPropertyBlock original;
    engine::vec4 color;
  };
  auto lit = std::make_shared<std::vector<Lit>>();
  for (engine::MeshRenderer* renderer : body.sceneObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    Lit entry{renderer, renderer->PropertyBlock(), engine::vec4(1.f)};
    const auto material = renderer->SharedMaterial();
    // The colour to fade back to is the block's own, with the material's colour, or white without
    // a material, as the fallback.
    entry.color = entry.original.GetColor(engine::property::kColor, material ? material->Color() : engine::vec4(1.f));
    lit->push_back(std::move(entry));
  }
  if (lit->empty()) return;
  auto apply = [lit](float k) {
    for (Lit& entry : *lit)
      if (engine::MeshRenderer* renderer = entry.renderer.Get()) {
        // Each step starts from a fresh copy of the original block, so other properties survive
        // and the colour blends do not build up.
        engine::MaterialPropertyBlock block = entry.original;
        block.SetColor(engine::property::kColor, glm::mix(entry.color, kFlashColor, k));
        renderer->SetPropertyBlock(block);
      }
  };
  // Clearing the list makes a second call harmless, should both OnComplete and OnKill run.
  auto restore = [lit] {
    for (Lit& entry : *lit)
      if (engine::MeshRenderer* renderer = entry.renderer.Get()) renderer->SetPropertyBlock(entry.original);
    lit->clear();
  };
  auto k = std::make_shared<float>(1.f);
  // The full flash is applied at once instead of waiting for the tween's first step. InQuad then
  // lets it linger: halfway through, k is 1 - 0.5 * 0.5 = 0.75.
  apply(1.f);
  tw::To([k] { return *k; }, [k, apply](float v) { apply(*k = v); }, 0.f, kFlashSeconds)
      .SetEase(engine::Ease::InQuad)
      .SetRealTime()
      .SetLink(&body.sceneObject())
      .OnComplete(restore)
      .OnKill(restore);
}

void DeathMoment::Knock(engine::Transform& body) {
  engine::vec3 back = -body.Forward();
  back.y = 0.f;
  // A body facing straight up or down has no flat direction, and normalising a zero vector would
  // give not-a-number, so it is not knocked.
  if (glm::length(back) < 1e-4f) return;
  const engine::vec3 to = body.Position() + glm::normalize(back) * kKnockDistance;
  tw::Jump(body, to, kKnockHeight, 1, kKnockSeconds).SetEase(engine::Ease::OutQuad).SetRealTime().SetLink(&body.sceneObject());
}

}  // namespace game
