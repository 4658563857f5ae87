#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/ui/UISystem.h"

namespace engine::ui {

float Canvas::ScaleFactorFor(const glm::vec2& windowPixels, const glm::vec2& reference, float match) {
  // No window yet, or a reference that is not a positive size: one pixel per unit.
  if (!(windowPixels.x > 0.f && windowPixels.y > 0.f && reference.x > 0.f && reference.y > 0.f)) return 1.f;
  const float t = std::isnan(match) ? 0.5f : (match < 0.f ? 0.f : (match > 1.f ? 1.f : match));
  const float logWidth = std::log2(windowPixels.x / reference.x);
  const float logHeight = std::log2(windowPixels.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void Canvas::OnCreate() {
  if (UISystem* ui = UISystem::Of(scene())) ui->Register(this);
}

void Canvas::OnDestroyed() {
  if (UISystem* ui = UISystem::Of(scene())) ui->Unregister(this);
}

}  // namespace engine::ui
