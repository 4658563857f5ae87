#pragma once
// PortraitColumn: the interface's canvas and its centred portrait column. The column is the
// 1080 x 1920 reference canvas, scaled to fit the window whole: a window taller than 9:16 follows
// the width, a wider one the height, so in a landscape window the column stands in the middle with
// the game visible beside it. Every panel is laid out inside the column.
#include "engine/scene/Scene.h"
#include "engine/ui/UIRect.h"

namespace content {

struct InterfaceCanvas {
  engine::ui::UIRect* canvas = nullptr;  // the whole window
  engine::ui::UIRect* column = nullptr;  // the portrait column inside it
};

InterfaceCanvas BuildPortraitColumn(engine::Scene& scene, int sortOrder);

}  // namespace content
