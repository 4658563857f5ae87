#pragma once
// Parts of the world canvases on level elements (gate panels, bars, labels), in canvas units:
// each a child of `parent`, centred at `position` with `size`.
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"

namespace engine::ui {
class Image;
class Text;
class UIRect;
}  // namespace engine::ui

namespace content {

engine::ui::UIRect* CanvasRect(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                               engine::vec2 position, engine::vec2 size);
engine::ui::Image* CanvasPanel(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                               engine::vec2 position, engine::vec2 size, const engine::vec4& color);
// White text centred in its rectangle, on one line.
engine::ui::Text* CanvasLabel(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                              engine::vec2 position, engine::vec2 size, float fontSize);
// A progress bar's fill: a panel filled from the left, empty to begin with.
engine::ui::Image* CanvasFill(engine::Scene& scene, engine::SceneObject* parent, engine::vec2 size,
                              const engine::vec4& color);

}  // namespace content
