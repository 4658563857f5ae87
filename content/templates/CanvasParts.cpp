/*
 * Builds canvas elements in layers: a rectangle on a new object comes first, a panel or label adds
 * its drawing component to that same object, and a progress fill is a panel with further settings.
 * Callers get the component back and can reach the object through it.
 */
#include "content/templates/CanvasParts.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace content {

// Only position and size are set; anchors and pivot keep the defaults of UIRect, on which the
// meaning of both values depends.
engine::ui::UIRect* CanvasRect(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                               engine::vec2 position, engine::vec2 size) {
  auto* rect = scene.CreateObject(name, parent)->AddComponent<engine::ui::UIRect>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

engine::ui::Image* CanvasPanel(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                               engine::vec2 position, engine::vec2 size, const engine::vec4& color) {
  auto* image = CanvasRect(scene, parent, name, position, size)->sceneObject().AddComponent<engine::ui::Image>();
  image->SetColor(color);
  return image;
}

engine::ui::Text* CanvasLabel(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                              engine::vec2 position, engine::vec2 size, float fontSize) {
  auto* text = CanvasRect(scene, parent, name, position, size)->sceneObject().AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  text->horizontalAlignment = engine::HorizontalAlign::Center;
  text->verticalAlignment = engine::VerticalAlign::Middle;
  text->wrap = false;
  text->SetColor(engine::vec4(1.f));
  return text;
}

// Give the full bar's size: progress is shown by the fill amount, not by resizing. With a width of
// 200, an amount of 0.25 shows the left 50 units.
engine::ui::Image* CanvasFill(engine::Scene& scene, engine::SceneObject* parent, engine::vec2 size,
                              const engine::vec4& color) {
  engine::ui::Image* fill = CanvasPanel(scene, parent, "Fill", {0.f, 0.f}, size, color);
  fill->type = engine::ui::ImageType::Filled;
  fill->fillMethod = engine::ui::FillMethod::Horizontal;
  fill->fillOrigin = engine::ui::FillOrigin::Left;
  fill->SetFillAmount(0.f);
  return fill;
}

}  // namespace content
