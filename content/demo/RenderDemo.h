#pragma once
// The render demo (--demo): a lit road scene with fog, coloured boxes, a world text, particles and a
// spinning ring, seen from a chase-style camera, plus the UI demo over it. It shows every renderer
// feature at once for screenshots and eyeballing.
#include "engine/scene/Scene.h"

namespace content {

void BuildRenderDemo(engine::Scene& scene);

}  // namespace content
