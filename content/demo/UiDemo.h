#pragma once
// The UI part of the render demo (--demo): a panel with a button, an image and a text over the scene.
#include "engine/scene/Scene.h"

namespace content {

void BuildUiDemo(engine::Scene& scene);

}  // namespace content
