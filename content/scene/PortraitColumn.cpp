/*
 * Creates the screen canvas and its fixed-size column, and attaches a component that picks the
 * scaling side again on every update, so a resized or rotated window is followed without any
 * event.
 */
#include "content/scene/PortraitColumn.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace content {

namespace {

constexpr glm::vec2 kReference{1080.f, 1920.f};

// Picks which side of the window the canvas follows, before each layout.
class PortraitFit final : public engine::Component {
 public:
  void OnCreate() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit() {
    auto* canvas = sceneObject().GetComponent<engine::ui::Canvas>();
    engine::ui::UISystem* ui = engine::ui::UISystem::Of(scene());
    if (!canvas || !ui) return;
    const glm::vec2 window = ui->WindowSize();
    // Without a usable size the last choice stays.
    if (window.x <= 0.f || window.y <= 0.f) return;
    // Compares the two aspect ratios by cross-multiplying, with no division. For 1920 x 1080, 1920
    // * 1920 exceeds 1080 * 1080, giving 1 (height); an exact 9:16 window gives 0, where both
    // sides scale alike.
    canvas->matchWidthOrHeight = window.x * kReference.y > window.y * kReference.x ? 1.f : 0.f;
  }
};

}  // namespace

InterfaceCanvas BuildPortraitColumn(engine::Scene& scene, int sortOrder) {
  InterfaceCanvas out;
  out.canvas = engine::ui::CreateCanvas(scene, "Interface", engine::ui::CanvasMode::Screen, sortOrder);
  out.canvas->sceneObject().GetComponent<engine::ui::Canvas>()->referenceResolution = kReference;
  out.canvas->sceneObject().AddComponent<PortraitFit>();
  out.column = engine::ui::CreateRect(*out.canvas, "Column", kReference);
  return out;
}

}  // namespace content
